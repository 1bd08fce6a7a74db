# The windowed smoke test: its own program (not a *Test.cpp folder), run under a virtual X server.
# ctest -L window runs it alone; it reports "skipped" when no X server can be started.
add_executable(test_platform_render_window ${CMAKE_CURRENT_LIST_DIR}/WindowSmoke.cpp)
target_link_libraries(test_platform_render_window PRIVATE tw_test_support GTest::gtest_main tw_warnings)
add_test(NAME render_window_smoke
         COMMAND ${CMAKE_CURRENT_LIST_DIR}/run-windowed $<TARGET_FILE:test_platform_render_window>
         WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
set_tests_properties(render_window_smoke PROPERTIES LABELS "window" SKIP_RETURN_CODE 77 TIMEOUT 300)
