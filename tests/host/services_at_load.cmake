# The module carries the service units' initialisation that its load runs (the
# linker leaves out a library's code that nothing calls).
execute_process(COMMAND nm -C --defined-only ${PLUGIN} OUTPUT_VARIABLE table RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "nm failed")
endif()
foreach(symbol "services::initializeUnits(" "services::registerUnits(" "services::finalizeUnits(")
  string(FIND "${table}" "${symbol}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the module lacks ${symbol}")
  endif()
endforeach()
