# Writes the completion scripts of the built tool into OUT: chromasyn (bash), _chromasyn (zsh),
# chromasyn.fish. Run as cmake -DTOOL=... -DOUT=... -P WriteCompletions.cmake.
file(MAKE_DIRECTORY "${OUT}")
foreach(shell_file "bash;chromasyn" "zsh;_chromasyn" "fish;chromasyn.fish")
  list(GET shell_file 0 shell)
  list(GET shell_file 1 file)
  execute_process(COMMAND "${TOOL}" --completion ${shell} OUTPUT_FILE "${OUT}/${file}"
    RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${TOOL} --completion ${shell} failed: ${status}")
  endif()
endforeach()
