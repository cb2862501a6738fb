# The layering check passes a tree whose includes go down and refuses one that
# includes a room above, naming file, line, include and rule.
cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE "${WORK}")
file(WRITE "${WORK}/rules.txt" "low :\nhigh : low  # may use low\n")
file(WRITE "${WORK}/low/Low.h" "#pragma once\n")
file(WRITE "${WORK}/low/Low.cpp" "#include \"Low.h\"\n")
file(WRITE "${WORK}/high/High.h" "#include \"low/Low.h\"\n")
file(WRITE "${WORK}/high/High.cpp" "#include \"../low/Low.h\"\n")

function(run_check result output)
  execute_process(COMMAND "${CMAKE_COMMAND}" "-DROOT=${WORK}" "-DLAYERING_TABLE=${WORK}/rules.txt"
                          -P "${CHECK}"
                  RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_VARIABLE out)
  set(${result} "${rc}" PARENT_SCOPE)
  set(${output} "${out}${err}" PARENT_SCOPE)
endfunction()

run_check(rc out)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "The clean tree was refused:\n${out}")
endif()

file(WRITE "${WORK}/low/Up.cpp" "#include \"Low.h\"\n#include \"../high/High.h\"\n")
run_check(rc out)
set(expected "low/Up.cpp:2: error: includes \"../high/High.h\" (room high); room low may include only: itself")
string(FIND "${out}" "${expected}" at)
if(rc EQUAL 0 OR at EQUAL -1)
  message(FATAL_ERROR "The upward include was not refused as expected:\n${out}")
endif()
