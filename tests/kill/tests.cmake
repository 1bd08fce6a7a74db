# Kills the game while it writes its settings and checks the file after each kill.
add_executable(tw_prefs_print ${CMAKE_CURRENT_LIST_DIR}/PrefsPrint.cpp)
target_link_libraries(tw_prefs_print PRIVATE tw_platform_core tw_warnings)
if(TARGET tidewatch)
  add_test(NAME kill_settings_writes
           COMMAND ${CMAKE_CURRENT_LIST_DIR}/kill-settings-writes $<TARGET_FILE:tidewatch> $<TARGET_FILE:tw_prefs_print>
           WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
  set_tests_properties(kill_settings_writes PROPERTIES LABELS "kill" TIMEOUT 600)
endif()
