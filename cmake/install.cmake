# cmake --install: the headers, the C library and the C++ API library, a CMake
# package (find_package(Arcwell) gives Arcwell::arcwell and
# Arcwell::arcwell_cpp), a pkg-config file, and the shipped data files.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

# The licence (Apache-2.0) beside the notices of what the program bundles
# (three.js, MIT, in share/doc/arcwell/three.js).
install(FILES "${PROJECT_SOURCE_DIR}/LICENSE" DESTINATION "${CMAKE_INSTALL_DOCDIR}")

install(TARGETS arcwell arcwell_cpp arcwell_embed EXPORT ArcwellTargets
  LIBRARY DESTINATION "${CMAKE_INSTALL_LIBDIR}"
  ARCHIVE DESTINATION "${CMAKE_INSTALL_LIBDIR}"
  RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
install(FILES "${PROJECT_SOURCE_DIR}/include/Arcwell.h" DESTINATION "${CMAKE_INSTALL_INCLUDEDIR}")
# Every public header, so that one added to include/arcwell cannot be left out
# (the installed C++ consumer includes them all).
file(GLOB arcwell_public_headers CONFIGURE_DEPENDS
  "${PROJECT_SOURCE_DIR}/include/arcwell/*.hpp" "${PROJECT_SOURCE_DIR}/include/arcwell/*.h")
install(FILES ${arcwell_public_headers} DESTINATION "${CMAKE_INSTALL_INCLUDEDIR}/arcwell")
install(EXPORT ArcwellTargets NAMESPACE Arcwell::
  DESTINATION "${CMAKE_INSTALL_LIBDIR}/cmake/Arcwell")

configure_package_config_file("${PROJECT_SOURCE_DIR}/cmake/ArcwellConfig.cmake.in"
  "${PROJECT_BINARY_DIR}/ArcwellConfig.cmake"
  INSTALL_DESTINATION "${CMAKE_INSTALL_LIBDIR}/cmake/Arcwell")
write_basic_package_version_file("${PROJECT_BINARY_DIR}/ArcwellConfigVersion.cmake"
  COMPATIBILITY SameMajorVersion)
install(FILES "${PROJECT_BINARY_DIR}/ArcwellConfig.cmake"
  "${PROJECT_BINARY_DIR}/ArcwellConfigVersion.cmake"
  DESTINATION "${CMAKE_INSTALL_LIBDIR}/cmake/Arcwell")

# The .pc file finds the prefix from where it lies, so that a tree installed
# with `cmake --install --prefix <dir>`, or moved afterwards, still resolves.
if(IS_ABSOLUTE "${CMAKE_INSTALL_LIBDIR}")
  set(ARCWELL_PC_PREFIX "${CMAKE_INSTALL_PREFIX}")
else()
  file(RELATIVE_PATH arcwell_pc_to_prefix "/${CMAKE_INSTALL_LIBDIR}/pkgconfig" "/")
  string(REGEX REPLACE "/$" "" arcwell_pc_to_prefix "${arcwell_pc_to_prefix}")
  set(ARCWELL_PC_PREFIX "\${pcfiledir}/${arcwell_pc_to_prefix}")
endif()
# arcwell for the C interface, arcwell-cpp for the C++ API (C++20),
# arcwell-embed for the embedding C interface.
configure_file("${PROJECT_SOURCE_DIR}/cmake/arcwell.pc.in" "${PROJECT_BINARY_DIR}/arcwell.pc" @ONLY)
configure_file("${PROJECT_SOURCE_DIR}/cmake/arcwell-cpp.pc.in" "${PROJECT_BINARY_DIR}/arcwell-cpp.pc"
  @ONLY)
configure_file("${PROJECT_SOURCE_DIR}/cmake/arcwell-embed.pc.in" "${PROJECT_BINARY_DIR}/arcwell-embed.pc"
  @ONLY)
install(FILES "${PROJECT_BINARY_DIR}/arcwell.pc" "${PROJECT_BINARY_DIR}/arcwell-cpp.pc"
  "${PROJECT_BINARY_DIR}/arcwell-embed.pc"
  DESTINATION "${CMAKE_INSTALL_LIBDIR}/pkgconfig")

# The command-line program and the data files it reads by default. The data
# files are built separately and may be absent from a tree.
if(TARGET arcwell_cli)
  install(TARGETS arcwell_cli RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
endif()
foreach(data_file aero.bin grnd.bin surfaces.csv)
  if(EXISTS "${PROJECT_SOURCE_DIR}/data/${data_file}")
    install(FILES "${PROJECT_SOURCE_DIR}/data/${data_file}" DESTINATION "${CMAKE_INSTALL_DATADIR}/arcwell")
  endif()
endforeach()
