# Fails unless the shared library defines in its dynamic symbol table exactly
# the names that the version script exports: a missing name breaks hosts at
# load time, an extra one (a leaked C++ symbol) becomes ABI by accident.
# Usage: cmake -DNM=<nm> -DLIBRARY=<libarcwell.so> -DEXPORTS_MAP=<exports.map> -P checkExports.cmake
cmake_policy(VERSION 3.25)

foreach(required NM LIBRARY EXPORTS_MAP)
  if(NOT DEFINED ${required})
    message(FATAL_ERROR "checkExports.cmake needs -D${required}=...")
  endif()
endforeach()

# The names of the global: block, each ended by a semicolon. The semicolons
# become blanks first: in CMake they would split the list.
file(READ "${EXPORTS_MAP}" map)
string(REGEX REPLACE "#[^\n]*" "" map "${map}")
string(REPLACE ";" " " map "${map}")
if(NOT map MATCHES "global:(.*)local:")
  message(FATAL_ERROR "${EXPORTS_MAP}: no global: block before local:")
endif()
string(REGEX MATCHALL "[A-Za-z_][A-Za-z0-9_]*" expected "${CMAKE_MATCH_1}")

execute_process(COMMAND "${NM}" -D --defined-only "${LIBRARY}"
  OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${NM} -D --defined-only ${LIBRARY} failed (${status}): ${errors}")
endif()
# Lines are `address type name`; the name is the last word.
string(REPLACE "\n" ";" lines "${listing}")
set(defined "")
foreach(line IN LISTS lines)
  if(line MATCHES "([^ \t]+)[ \t]*$")
    list(APPEND defined "${CMAKE_MATCH_1}")
  endif()
endforeach()

set(missing ${expected})
set(extra ${defined})
if(defined)
  list(REMOVE_ITEM missing ${defined})
endif()
if(expected)
  list(REMOVE_ITEM extra ${expected})
endif()
list(LENGTH expected expectedCount)
list(LENGTH defined definedCount)
if(missing OR extra)
  list(JOIN missing " " missingText)
  list(JOIN extra " " extraText)
  message(FATAL_ERROR "exported symbols differ from ${EXPORTS_MAP}\n"
    "  listed but not defined: ${missingText}\n"
    "  defined but not listed: ${extraText}")
endif()
message(STATUS "${definedCount} symbols defined, exactly the ${expectedCount} listed")
