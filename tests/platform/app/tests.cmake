# The state hash repeats under the same seed and input, and a run recorded with --record replays with
# --script to the same hashes, through the real executable.
if(TARGET tidewatch)
  add_test(NAME replay_mission_1 COMMAND ${CMAKE_CURRENT_LIST_DIR}/replay-check $<TARGET_FILE:tidewatch>
           WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
  set_tests_properties(replay_mission_1 PROPERTIES TIMEOUT 300)
endif()
