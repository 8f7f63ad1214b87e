# Installs the driver into a scratch prefix, then builds and runs the example
# program against that prefix. Run with cmake -P; STEP is install, cmake or
# pkgconfig.
set(prefix ${WORK}/prefix)

function(run)
  execute_process(COMMAND ${ARGV} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  string(JOIN " " shown ${ARGV})
  message("$ ${shown}\n${out}${err}")
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "failed with ${rc}")
  endif()
endfunction()

# The example must find liblport.so beside the installed driver by itself,
# so no search path from outside is let in.
function(run_example program)
  run(${CMAKE_COMMAND} -E env --unset=LD_LIBRARY_PATH ${program})
endfunction()

# A base outside the usual parallel-port addresses, or no address at all, is
# refused before anything is loaded, let alone any port touched. Only
# refusals are tried, and without the right to reach I/O ports (setpriv
# drops it even for root), so that a refusal that broke would still reach
# no device.
function(expect_refused program)
  find_program(SETPRIV setpriv)
  if(NOT SETPRIV)
    message(FATAL_ERROR "setpriv (util-linux) is needed to try the example without port rights")
  endif()
  foreach(arg IN ITEMS 0x1234 0x379 0x3F8 888x junk -1 0x10000)
    execute_process(COMMAND ${SETPRIV} --inh-caps=-sys_rawio --bounding-set=-sys_rawio --
                            ${CMAKE_COMMAND} -E env --unset=LD_LIBRARY_PATH ${program} ${arg}
                    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 30)
    if(NOT rc EQUAL 3 OR NOT out STREQUAL "" OR NOT err MATCHES "^${arg} is no I/O port address\n$|usual parallel-port base.*--any-port")
      message(FATAL_ERROR "${program} ${arg}: exit ${rc}, stdout '${out}', stderr '${err}'")
    endif()
  endforeach()
endfunction()

set(sanitize_flags "")
if(SANITIZE)
  set(sanitize_flags -fsanitize=address,undefined)
endif()

if(STEP STREQUAL "install")
  file(REMOVE_RECURSE ${WORK})
  run(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix} --component pagerlink)
  foreach(f include/pagerlink/LPort.h ${LIBDIR}/libpagerlink.so ${LIBDIR}/liblport.so
            ${LIBDIR}/pkgconfig/pagerlink.pc ${LIBDIR}/cmake/pagerlink/pagerlinkConfig.cmake)
    if(NOT EXISTS ${prefix}/${f})
      message(FATAL_ERROR "not installed: ${f}")
    endif()
  endforeach()
elseif(STEP STREQUAL "cmake")
  string(REPLACE ";" " " flags "${sanitize_flags}")
  run(${CMAKE_COMMAND} -S ${EXAMPLE_SOURCE} -B ${WORK}/build-cmake -G ${GENERATOR}
      -DCMAKE_CXX_COMPILER=${CXX} -DCMAKE_PREFIX_PATH=${prefix}
      -DCMAKE_CXX_FLAGS=${flags} -DCMAKE_EXE_LINKER_FLAGS=${flags})
  run(${CMAKE_COMMAND} --build ${WORK}/build-cmake)
  run_example(${WORK}/build-cmake/lport_example)
  expect_refused(${WORK}/build-cmake/lport_example)
elseif(STEP STREQUAL "pkgconfig")
  find_program(PKG_CONFIG pkg-config)
  if(NOT PKG_CONFIG)
    message("SKIPPED: pkg-config is not installed")
    return()
  endif()
  set(ENV{PKG_CONFIG_PATH} ${prefix}/${LIBDIR}/pkgconfig)
  execute_process(COMMAND ${PKG_CONFIG} --cflags --libs pagerlink
                  RESULT_VARIABLE rc OUTPUT_VARIABLE pc_flags OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "pkg-config does not know pagerlink")
  endif()
  message("pkg-config --cflags --libs pagerlink: ${pc_flags}")
  separate_arguments(pc_flags UNIX_COMMAND "${pc_flags}")
  file(MAKE_DIRECTORY ${WORK}/build-pc)
  run(${CXX} -std=c++20 -Wall -Wextra -Werror ${sanitize_flags} ${EXAMPLE_SOURCE}/main.cpp ${pc_flags}
      -Wl,-rpath,${prefix}/${LIBDIR} -o ${WORK}/build-pc/lport_example)
  run_example(${WORK}/build-pc/lport_example)
else()
  message(FATAL_ERROR "unknown STEP '${STEP}'")
endif()
