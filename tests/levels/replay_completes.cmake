# cmake -DREPLAY=<dv_replay> -DTRACK=<x.trk> -DRECORDING=<x.win> -P replay_completes.cmake
# Fails unless dv_replay plays the recording to {"result":"complete",...} with exit 0.
if(NOT EXISTS "${RECORDING}")
  message(FATAL_ERROR "no recording ${RECORDING} for ${TRACK}")
endif()
execute_process(COMMAND "${REPLAY}" "${TRACK}" "@${RECORDING}"
  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "dv_replay exited with ${rc}: ${err}")
endif()
string(REGEX MATCH "[^\n]*\n?$" last "${out}")
string(STRIP "${last}" last)
if(NOT last MATCHES "^\\{\"result\":\"complete\",\"steps\":[0-9]+\\}$")
  message(FATAL_ERROR "${TRACK}: the recording does not complete the level: ${last}")
endif()
message(STATUS "${TRACK}: ${last}")
