# Runs soap-registry --list and compares its lines with the expected ones (the
# file's comment lines left out).
execute_process(COMMAND ${TOOL} --list RESULT_VARIABLE result OUTPUT_VARIABLE listed)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "soap-registry --list failed: ${result}")
endif()
file(STRINGS ${EXPECTED} expected ENCODING UTF-8 REGEX "^[^#]")
string(REPLACE ";" "\\;" listed "${listed}")
string(REGEX REPLACE "\n$" "" listed "${listed}")
string(REPLACE "\n" ";" listed "${listed}")
if(NOT listed STREQUAL expected)
  message(FATAL_ERROR "soap-registry --list differs from ${EXPECTED}")
endif()
