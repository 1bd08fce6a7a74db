# The operations played by their autoplays, headless from a fresh settings file: each passes when its
# result line says "won".
if(TARGET tidewatch)
  foreach(op DeepPatrol HarbourStrike StrikePost)
    add_test(NAME autoplay_operation_${op}
             COMMAND ${PROJECT_SOURCE_DIR}/tests/scripts/run-operation $<TARGET_FILE:tidewatch> ${op}
             WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
    set_tests_properties(autoplay_operation_${op} PROPERTIES TIMEOUT 300)
  endforeach()
endif()
