# Writes the dynamic list of the names the executable shares with the window module (cmake -P, with NM,
# MODULE and OUT set): every name the module takes from outside, and every weak one it carries (inline
# functions' statics, type descriptions, template code), which must resolve to the executable's copy so
# the two halves see one object. Exporting only these keeps the executable's table of names small; all
# of them (about 2 MB) were read in when the module was bound.
execute_process(COMMAND ${NM} -D --format=posix ${MODULE} OUTPUT_VARIABLE listing RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "cannot list the names in ${MODULE}")
endif()
string(REPLACE "\n" ";" lines "${listing}")
set(body "")
foreach(line ${lines})
  # Names with a version (name@VERSION) come from the system's libraries, which the module links itself.
  if(line MATCHES "^([^ @]+) ([UwWvVu]) ")
    string(APPEND body "  ${CMAKE_MATCH_1};\n")
  endif()
endforeach()
set(text "{\n${body}};\n")
# Left untouched when unchanged, so the executable is not linked again for nothing.
if(EXISTS ${OUT})
  file(READ ${OUT} old)
  if(old STREQUAL text)
    return()
  endif()
endif()
file(WRITE ${OUT} "${text}")
