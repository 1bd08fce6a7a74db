# Pictures of every screen and view at 1280x720 and 1024x768 for a person to look over, written to
# <build>/screenshots/<size>/. The run fails when a view cannot be reached or writes no picture; how the
# pictures look is not judged here. Skipped where no X server can be started.
if(TARGET tidewatch)
  add_test(NAME screenshots_every_view
           COMMAND ${CMAKE_CURRENT_LIST_DIR}/take-screenshots $<TARGET_FILE:tidewatch> ${CMAKE_BINARY_DIR}/screenshots
           WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
  set_tests_properties(screenshots_every_view PROPERTIES LABELS "window" SKIP_RETURN_CODE 77 TIMEOUT 900)
endif()
