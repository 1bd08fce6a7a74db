# The windowed smoke test: its own program (not a *Test.cpp folder), run under a virtual X server.
# ctest -L window runs it alone; it reports "skipped" when no X server can be started.
add_executable(test_platform_render_window ${CMAKE_CURRENT_LIST_DIR}/WindowSmoke.cpp)
target_link_libraries(test_platform_render_window PRIVATE tw_test_support GTest::gtest_main tw_warnings)
add_test(NAME render_window_smoke
         COMMAND ${CMAKE_CURRENT_LIST_DIR}/run-windowed $<TARGET_FILE:test_platform_render_window>
         WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
set_tests_properties(render_window_smoke PROPERTIES LABELS "window" SKIP_RETURN_CODE 77 TIMEOUT 300)

# The showcase through the tidewatch executable, its screenshot checked for a picture.
if(TARGET tidewatch)
  add_executable(tw_png_check ${CMAKE_CURRENT_LIST_DIR}/PngCheck.cpp)
  add_test(NAME render_showcase_screenshot
           COMMAND ${CMAKE_CURRENT_LIST_DIR}/showcase-screenshot $<TARGET_FILE:tidewatch> $<TARGET_FILE:tw_png_check>
                   ${CMAKE_BINARY_DIR}/showcase-shot
           WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
  set_tests_properties(render_showcase_screenshot PROPERTIES LABELS "window" SKIP_RETURN_CODE 77 TIMEOUT 300)
endif()
