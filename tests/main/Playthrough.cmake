cmake_minimum_required(VERSION 3.25)
# Plays one route (SCRIPT) twice with the same SEED, each time in a fresh data folder under DATA: both runs
# must pass, and end the same way: the same printed values and the same game time. The wall time differs.
foreach(run 1 2)
  file(REMOVE_RECURSE ${DATA}/run${run})
  execute_process(COMMAND ${CMD} --script ${SCRIPT} --seed ${SEED} --data-dir ${DATA}/run${run}
                  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 600)
  message("run ${run}:\n${out}")
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "the route failed (exit code ${code})\n${err}")
  endif()
  string(REGEX MATCHALL "[^\n]* = [^\n]*|game time [0-9.]+ s" ending "${out}")
  set(ending${run} "${ending}")
endforeach()
if(NOT ending1 STREQUAL ending2)
  message(FATAL_ERROR "the same seed ended differently:\n${ending1}\n---\n${ending2}")
endif()
