# The operation "Deep patrol" won by its autoplay, headless, from a fresh settings file.
if(TARGET tidewatch)
  add_test(NAME autoplay_operation_DeepPatrol
           COMMAND ${CMAKE_CURRENT_LIST_DIR}/../../scripts/run-operation $<TARGET_FILE:tidewatch> DeepPatrol
           WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
  set_tests_properties(autoplay_operation_DeepPatrol PROPERTIES TIMEOUT 300)
endif()
