# The flying operations, won by their autoplays headless from a fresh settings file (a few tens of game
# seconds each).
if(TARGET tidewatch)
  foreach(op SkyWatch DroneRun)
    add_test(NAME autoplay_operation_${op}
             COMMAND ${PROJECT_SOURCE_DIR}/tests/scripts/run-operation $<TARGET_FILE:tidewatch> ${op}
             WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
    set_tests_properties(autoplay_operation_${op} PROPERTIES TIMEOUT 300)
  endforeach()
endif()
