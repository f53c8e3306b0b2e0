# The licence as the installed tree carries it: its text where the README says
# (share/doc/arcwell), and its SPDX identifier in the pkg-config files and the
# CMake package.
# Usage: cmake -DPREFIX=... -DDOCDIR=share/doc/arcwell -DLIBDIR=lib -P licenceCheck.cmake
cmake_policy(VERSION 3.25)
if(NOT EXISTS "${PREFIX}/${DOCDIR}/LICENSE")
  message(FATAL_ERROR "no licence at ${PREFIX}/${DOCDIR}/LICENSE")
endif()
file(READ "${PREFIX}/${DOCDIR}/LICENSE" text)
if(NOT text MATCHES "Apache License[ \n]+Version 2.0")
  message(FATAL_ERROR "${PREFIX}/${DOCDIR}/LICENSE is not the Apache License 2.0")
endif()
foreach(pc arcwell arcwell-cpp arcwell-embed)
  file(STRINGS "${PREFIX}/${LIBDIR}/pkgconfig/${pc}.pc" license REGEX "^License: ")
  if(NOT license STREQUAL "License: Apache-2.0")
    message(FATAL_ERROR "${pc}.pc: '${license}' is not License: Apache-2.0")
  endif()
endforeach()
file(STRINGS "${PREFIX}/${LIBDIR}/cmake/Arcwell/ArcwellConfig.cmake" license
  REGEX "Arcwell_LICENSE \"Apache-2.0\"")
if(NOT license)
  message(FATAL_ERROR "ArcwellConfig.cmake does not set Arcwell_LICENSE to Apache-2.0")
endif()
