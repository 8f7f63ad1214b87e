# Runs one program and checks its exit code and what it printed, which a
# plain add_test cannot do together.
#   cmake -DPROGRAM=... -DARGS="a|b" -DEXPECT_CODE=n [-DSTDERR_LINES=n]
#         [-DSTDERR_MATCH=regex] [-DSTDOUT_MATCH=regex] -P CheckProgram.cmake
# stdout must stay empty unless STDOUT_MATCH says what it holds.
string(REPLACE "|" ";" args "${ARGS}")
execute_process(COMMAND "${PROGRAM}" ${args}
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err
                TIMEOUT 60)
if(NOT code STREQUAL "${EXPECT_CODE}")
  message(FATAL_ERROR "exit code ${code}, expected ${EXPECT_CODE}\nstderr:\n${err}")
endif()
if(DEFINED STDOUT_MATCH)
  if(NOT out MATCHES "${STDOUT_MATCH}")
    message(FATAL_ERROR "stdout does not match '${STDOUT_MATCH}':\n${out}")
  endif()
elseif(NOT out STREQUAL "")
  message(FATAL_ERROR "unexpected stdout:\n${out}")
endif()
if(DEFINED STDERR_LINES)
  string(REGEX MATCHALL "\n" newlines "${err}")
  list(LENGTH newlines lines)
  if(NOT lines EQUAL STDERR_LINES)
    message(FATAL_ERROR "${lines} lines on stderr, expected ${STDERR_LINES}:\n${err}")
  endif()
endif()
if(DEFINED STDERR_MATCH AND NOT err MATCHES "${STDERR_MATCH}")
  message(FATAL_ERROR "stderr does not match '${STDERR_MATCH}':\n${err}")
endif()
