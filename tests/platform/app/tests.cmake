# The state hash repeats under the same seed and input, and a run recorded with --record replays with
# --script to the same hashes, through the real executable. Pointing TIDEWATCH_OTHER_BUILD at the game of
# another build folder (a release build beside this debug one) checks that both print the same hashes.
if(TARGET tidewatch)
  add_test(NAME replay_mission_1 COMMAND ${CMAKE_CURRENT_LIST_DIR}/replay-check $<TARGET_FILE:tidewatch>
           WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
  set_tests_properties(replay_mission_1 PROPERTIES TIMEOUT 300)
  set(TIDEWATCH_OTHER_BUILD "" CACHE FILEPATH "Another build's tidewatch whose state hashes must match this one's")
  if(TIDEWATCH_OTHER_BUILD)
    add_test(NAME replay_across_builds
             COMMAND ${CMAKE_CURRENT_LIST_DIR}/replay-check $<TARGET_FILE:tidewatch> 360 ${TIDEWATCH_OTHER_BUILD}
             WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
    set_tests_properties(replay_across_builds PROPERTIES TIMEOUT 300)
  endif()
endif()
