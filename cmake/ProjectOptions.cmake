# Compiler settings shared by every target of our own code.

if(VORDA_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

if(VORDA_FUZZ)
  # Every library the targets reach is instrumented for coverage and checked.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# Warnings are errors on our code (the ordinary compiler's warnings: the fuzz
# build's compiler warns differently); third-party headers come in as system
# headers.
function(vorda_warnings target)
  # Aggregates with default member initializers are meant to be partly initialised.
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic
                                           -Wno-error=deprecated-declarations -Wno-missing-field-initializers)
  if(NOT VORDA_FUZZ)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# Every test ends within this many seconds: a test that waits forever (a modal
# loop nobody closes) fails instead of holding the suite.
set(VORDA_TEST_TIMEOUT 60)

# Registers a GoogleTest executable with CTest under an area label.
function(vorda_add_test name label)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  vorda_warnings(${name})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main)
  gtest_discover_tests(${name}
    PROPERTIES LABELS ${label} ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT ${VORDA_TEST_TIMEOUT}
    DISCOVERY_TIMEOUT 60)
endfunction()

# A test of real widgets: one application object (tests/support/QtTestMain.cpp),
# the offscreen platform, the tests' support headers.
function(vorda_add_qt_test name label)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES} ${PROJECT_SOURCE_DIR}/tests/support/QtTestMain.cpp)
  vorda_warnings(${name})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} Qt6::Test GTest::gtest)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  gtest_discover_tests(${name}
    PROPERTIES LABELS ${label} ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT ${VORDA_TEST_TIMEOUT}
    DISCOVERY_TIMEOUT 60)
endfunction()

# Tests on the throwaway PostgreSQL cluster that the suite starts first and stops
# last (scripts/pg-cluster.sh, the CTest fixture postgres_cluster): they run
# under the name prefix "Postgres." and find the cluster through
# VORDA_TEST_POSTGRES, the folder that holds its conninfo.
set(VORDA_PG_STATE_DIR ${CMAKE_BINARY_DIR}/pg-test-cluster)
function(vorda_discover_postgres_tests name label)
  gtest_discover_tests(${name}
    TEST_PREFIX "Postgres."
    PROPERTIES LABELS ${label} ENVIRONMENT "VORDA_TEST_POSTGRES=${VORDA_PG_STATE_DIR}"
               FIXTURES_REQUIRED postgres_cluster TIMEOUT ${VORDA_TEST_TIMEOUT}
    DISCOVERY_TIMEOUT 60)
endfunction()
