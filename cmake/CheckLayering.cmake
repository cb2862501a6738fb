# Layering of the source folders ("rooms"). Each room has one job and may include
# only itself and the rooms its line below names; an include into any other room
# is refused.
#
#   cmake [-DROOT=<project dir>] [-DLAYERING_TABLE=<file>] -P cmake/CheckLayering.cmake
#
# checks every .h/.cpp/.c of the rooms: each `#include "..."` is resolved against
# the including file's folder, then against ROOT. The build runs it before
# compiling, on every change of a room's files (vorda_layering_check);
# LAYERING_TABLE replaces the table below by a file of the same lines.
#
# One line per room: "room : rooms it may include"; a room named again adds to its
# list; "*" means any room. A file belongs to the longest room that contains it.
if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  cmake_minimum_required(VERSION 3.25)
endif()
set(VORDA_LAYERING_TABLE [[
platform/db                : # nothing
platform/db/oracle         : platform/db
platform/db/oracle_sqlite  : platform/db/oracle platform/db
platform/db/oracle_postgres : platform/db/oracle platform/db
platform/soap              : platform/db
platform/text              : platform/db
platform/ui                : platform/text platform/db
platform/report            : platform/text platform/db
forms-data                 : platform/ui
forms                      : forms-data platform/ui platform/db
printing                   : forms forms-data platform/report platform/ui platform/db  # export reads queries
lookup                     : forms-data platform/ui platform/db
reports/shipping           : printing lookup forms forms-data host/routines platform/report platform/ui platform/db
services                   : platform/soap
host/routines              : platform/db
host                       : services host/routines lookup reports/shipping printing forms forms-data platform/report platform/ui platform/db
standin                    : platform/db/oracle_sqlite platform/db/oracle_postgres platform/db/oracle platform/db
tools                      : *
tests                      : *
bench                      : *
]])

set(_VORDA_LAYERING_SCRIPT "${CMAKE_CURRENT_LIST_FILE}")

# Sets _rooms (the rooms, in table order) and _allow_<room> in the caller.
macro(_vorda_layering_read table)
  set(_rooms "")
  string(REPLACE "\n" ";" _lines "${table}")
  foreach(_line IN LISTS _lines)
    string(REGEX REPLACE "#.*" "" _line "${_line}")
    string(STRIP "${_line}" _line)
    if(_line STREQUAL "")
      continue()
    endif()
    if(NOT _line MATCHES "^([^: \t]+)[ \t]*:(.*)$")
      message(FATAL_ERROR "Layering table: cannot read the line \"${_line}\"")
    endif()
    set(_room "${CMAKE_MATCH_1}")
    string(STRIP "${CMAKE_MATCH_2}" _allowed)
    separate_arguments(_allowed UNIX_COMMAND "${_allowed}")
    if(NOT _room IN_LIST _rooms)
      list(APPEND _rooms "${_room}")
      set(_allow_${_room} "")
    endif()
    list(APPEND _allow_${_room} ${_allowed})
  endforeach()
endmacro()

# The room of a path relative to the root: the longest room containing it, or "".
function(_vorda_layering_room_of path out)
  set(best "")
  set(best_length 0)
  foreach(room IN LISTS _rooms)
    string(LENGTH "${room}" length)
    if(length GREATER best_length)
      string(FIND "${path}/" "${room}/" at)
      if(at EQUAL 0)
        set(best "${room}")
        set(best_length ${length})
      endif()
    endif()
  endforeach()
  set(${out} "${best}" PARENT_SCOPE)
endfunction()

# The .h/.cpp/.c files of the rooms that are checked (those not allowed "*").
function(_vorda_layering_files root out)
  set(patterns "")
  foreach(room IN LISTS _rooms)
    if(NOT "*" IN_LIST _allow_${room})
      list(APPEND patterns "${root}/${room}/*.h" "${root}/${room}/*.cpp" "${root}/${room}/*.c")
    endif()
  endforeach()
  if(CMAKE_SCRIPT_MODE_FILE)
    file(GLOB_RECURSE files LIST_DIRECTORIES false ${patterns})
  else()
    file(GLOB_RECURSE files LIST_DIRECTORIES false CONFIGURE_DEPENDS ${patterns})
  endif()
  list(REMOVE_DUPLICATES files)
  list(SORT files)
  set(${out} "${files}" PARENT_SCOPE)
endfunction()

# Makes every library and executable of the project wait for the check, so that
# an upward include fails the build with the check's message before anything
# compiles.
function(_vorda_layering_gate)
  set(dirs "${CMAKE_SOURCE_DIR}")
  while(dirs)
    list(POP_FRONT dirs dir)
    get_property(subdirs DIRECTORY "${dir}" PROPERTY SUBDIRECTORIES)
    list(APPEND dirs ${subdirs})
    get_property(targets DIRECTORY "${dir}" PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
      get_target_property(type ${target} TYPE)
      if(type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
        add_dependencies(${target} layering)
      endif()
    endforeach()
  endwhile()
endfunction()

# Adds the target `layering`, run first in every build, that runs this check again
# whenever a room's file or the table changes.
function(vorda_layering_check)
  _vorda_layering_read("${VORDA_LAYERING_TABLE}")
  _vorda_layering_files("${PROJECT_SOURCE_DIR}" files)
  set(stamp "${CMAKE_BINARY_DIR}/layering.stamp")
  add_custom_command(OUTPUT "${stamp}"
    COMMAND "${CMAKE_COMMAND}" "-DROOT=${PROJECT_SOURCE_DIR}" -P "${_VORDA_LAYERING_SCRIPT}"
    COMMAND "${CMAKE_COMMAND}" -E touch "${stamp}"
    DEPENDS "${_VORDA_LAYERING_SCRIPT}" ${files}
    COMMENT "Checking that every include goes to an allowed room"
    VERBATIM)
  add_custom_target(layering ALL DEPENDS "${stamp}")
  cmake_language(DEFER DIRECTORY "${CMAKE_SOURCE_DIR}" CALL _vorda_layering_gate)
endfunction()

if(NOT CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  return()
endif()

# ---- The check itself (script mode) ----

if(NOT DEFINED ROOT)
  get_filename_component(ROOT "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
endif()
get_filename_component(ROOT "${ROOT}" ABSOLUTE)
set(table "${VORDA_LAYERING_TABLE}")
set(table_name "cmake/CheckLayering.cmake")
if(DEFINED LAYERING_TABLE)
  file(READ "${LAYERING_TABLE}" table)
  set(table_name "${LAYERING_TABLE}")
endif()
_vorda_layering_read("${table}")
foreach(room IN LISTS _rooms)
  foreach(allowed IN LISTS _allow_${room})
    if(NOT allowed STREQUAL "*" AND NOT allowed IN_LIST _rooms)
      message(FATAL_ERROR "Layering table: room ${room} names ${allowed}, which is not a room")
    endif()
  endforeach()
endforeach()

_vorda_layering_files("${ROOT}" files)
set(errors 0)
foreach(file IN LISTS files)
  file(RELATIVE_PATH relative "${ROOT}" "${file}")
  _vorda_layering_room_of("${relative}" room)
  get_filename_component(folder "${file}" DIRECTORY)
  file(STRINGS "${file}" includes ENCODING UTF-8 REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]+\"")
  foreach(line IN LISTS includes)
    string(REGEX MATCH "\"([^\"]+)\"" _ "${line}")
    set(included "${CMAKE_MATCH_1}")
    set(target "")
    foreach(base IN ITEMS "${folder}" "${ROOT}")
      get_filename_component(candidate "${included}" ABSOLUTE BASE_DIR "${base}")
      if(EXISTS "${candidate}" AND NOT IS_DIRECTORY "${candidate}")
        set(target "${candidate}")
        break()
      endif()
    endforeach()
    if(target STREQUAL "")
      continue()  # not a project file (generated, or found on another path)
    endif()
    file(RELATIVE_PATH target_relative "${ROOT}" "${target}")
    if(target_relative MATCHES "^\\.\\./")
      continue()  # outside the project
    endif()
    _vorda_layering_room_of("${target_relative}" target_room)
    if(target_room STREQUAL room OR target_room IN_LIST _allow_${room} OR "*" IN_LIST _allow_${room})
      continue()
    endif()
    # Line number of the include, for the message.
    file(READ "${file}" content)
    string(FIND "\n${content}" "\n${line}" at)
    string(SUBSTRING "${content}" 0 ${at} before)
    string(REGEX MATCHALL "\n" newlines "${before}")
    list(LENGTH newlines line_number)
    math(EXPR line_number "${line_number} + 1")
    if(target_room STREQUAL "")
      set(where "a file in no room")
    else()
      set(where "room ${target_room}")
    endif()
    set(rule "itself")
    foreach(allowed IN LISTS _allow_${room})
      string(APPEND rule ", ${allowed}")
    endforeach()
    message(NOTICE "${relative}:${line_number}: error: includes \"${included}\" (${where}); "
                   "room ${room} may include only: ${rule}")
    math(EXPR errors "${errors} + 1")
  endforeach()
endforeach()

if(errors GREATER 0)
  message(FATAL_ERROR "${errors} include(s) go against the layering of rooms in ${table_name}.")
endif()
