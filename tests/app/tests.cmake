# Command lines the game must refuse with a readable message instead of running or aborting.
if(TARGET tidewatch)
  add_test(NAME app_bad_command_lines
           COMMAND ${CMAKE_CURRENT_LIST_DIR}/bad-command-lines $<TARGET_FILE:tidewatch>
           WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
endif()
# The executable leaves the windowed libraries to its module and finds that module beside itself.
if(TARGET tidewatch)
  add_test(NAME app_window_module COMMAND ${CMAKE_CURRENT_LIST_DIR}/window-module $<TARGET_FILE:tidewatch>
           WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
endif()
