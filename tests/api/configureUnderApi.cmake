# Configures this source tree as seen through a path with a directory named
# `api` in it (a symbolic link), as a checkout under /home/api/ would be:
# nothing may tell sources apart by the path above the tree.
# Usage: cmake -DSOURCE_DIR=... -DWORK_DIR=... -DGENERATOR=... [-DMAKE_PROGRAM=...]
#   -P configureUnderApi.cmake
cmake_policy(VERSION 3.25)
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}/api")
file(CREATE_LINK "${SOURCE_DIR}" "${WORK_DIR}/api/arcwell" SYMBOLIC)
execute_process(
  COMMAND "${CMAKE_COMMAND}" -S "${WORK_DIR}/api/arcwell" -B "${WORK_DIR}/build"
    -G "${GENERATOR}" "-DCMAKE_MAKE_PROGRAM=${MAKE_PROGRAM}" -DARCWELL_BUILD_TESTS=OFF
  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "configuring under ${WORK_DIR}/api failed:\n${output}")
endif()
file(REMOVE_RECURSE "${WORK_DIR}")
