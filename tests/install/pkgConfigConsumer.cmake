# Builds the consumer as a Makefile host would, from pkg-config's flags for the
# installed tree, and runs it with only the installed library to load.
# Usage: cmake -DPKG_CONFIG=... -DPKG_CONFIG_DIR=<prefix>/lib/pkgconfig -DCC=...
#   -DSOURCE=consumer.c -DOUTPUT_DIR=... [-DEXTRA_FLAGS=a;b] [-DPACKAGE=arcwell-cpp
#   -DSTANDARD=-std=c++20] -P pkgConfigConsumer.cmake
cmake_policy(VERSION 3.25)
if(NOT PACKAGE)
  set(PACKAGE arcwell)
endif()
if(NOT STANDARD)
  set(STANDARD -std=c99)
endif()

set(ENV{PKG_CONFIG_PATH} "${PKG_CONFIG_DIR}")
execute_process(COMMAND "${PKG_CONFIG}" --cflags --libs ${PACKAGE}
  OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "pkg-config --cflags --libs ${PACKAGE} failed in ${PKG_CONFIG_DIR}")
endif()
execute_process(COMMAND "${PKG_CONFIG}" --variable=libdir ${PACKAGE}
  OUTPUT_VARIABLE libdir OUTPUT_STRIP_TRAILING_WHITESPACE)
separate_arguments(flags UNIX_COMMAND "${flags}")

file(MAKE_DIRECTORY "${OUTPUT_DIR}")
set(program "${OUTPUT_DIR}/consumer")
set(command "${CC}" ${STANDARD} -Wall -Wextra -Wpedantic -Werror ${EXTRA_FLAGS}
  "${SOURCE}" -o "${program}" ${flags})
list(JOIN command " " shown)
message(STATUS "${shown}")
execute_process(COMMAND ${command} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "compiling the consumer failed")
endif()

set(ENV{LD_LIBRARY_PATH} "${libdir}")
execute_process(COMMAND "${program}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the consumer failed (${status})")
endif()
