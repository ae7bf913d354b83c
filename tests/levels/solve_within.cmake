# cmake -DSOLVE=<dv_solve> -DTRACK=<x.trk> -DCPU_LIMIT=<seconds> -P solve_within.cmake
# Fails unless dv_solve, given the editor's check options (F6), finds a winning recording
# and its own figures show at most CPU_LIMIT seconds of processor time. CPU_LIMIT empty:
# the winnable answer alone is checked (instrumented builds run several times slower).
execute_process(COMMAND "${SOLVE}" "${TRACK}" --time 20 --max-steps 60000
  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${TRACK}: dv_solve exited with ${rc}: ${err}")
endif()
if(NOT err MATCHES "^found: steps ([0-9]+), states ([0-9]+),[^\n]*\\(cpu ([0-9.e+-]+) s\\)")
  message(FATAL_ERROR "${TRACK}: no figures in dv_solve's answer: ${err}")
endif()
set(steps ${CMAKE_MATCH_1})
set(states ${CMAKE_MATCH_2})
set(cpu ${CMAKE_MATCH_3})
if(NOT CPU_LIMIT STREQUAL "" AND cpu GREATER CPU_LIMIT)
  message(FATAL_ERROR "${TRACK}: ${cpu} s of processor time, more than ${CPU_LIMIT} s")
endif()
message(STATUS "${TRACK}: steps ${steps}, states ${states}, cpu ${cpu} s")
