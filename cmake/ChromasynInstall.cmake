# Install layout: the tool, the library with its public headers, the data folder, the man
# page, a pkg-config file and a CMake package, so that other programs can link the library.
# Programs include <chromasyn/chromasyn.h> with -I<prefix>/include.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(CHROMASYN_INSTALL_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/chromasyn)
set(CHROMASYN_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/chromasyn)

install(TARGETS chromasyn EXPORT chromasynTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
  INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
# Only chromasyn.h and what it includes; the list follows the headers (cmake/InstallHeaders.cmake).
install(CODE "
  set(CHROMASYN_HEADER_ROOT \"${PROJECT_SOURCE_DIR}/core\")
  set(CHROMASYN_HEADER_STAGE \"${PROJECT_BINARY_DIR}/installed-headers\")
  set(CHROMASYN_HEADER_DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_INCLUDEDIR}\")")
install(SCRIPT ${PROJECT_SOURCE_DIR}/cmake/InstallHeaders.cmake)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/data/ DESTINATION ${CHROMASYN_INSTALL_DATADIR})

install(EXPORT chromasynTargets NAMESPACE chromasyn:: DESTINATION ${CHROMASYN_INSTALL_CMAKEDIR})
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/chromasynConfig.cmake.in
  ${PROJECT_BINARY_DIR}/chromasynConfig.cmake
  INSTALL_DESTINATION ${CHROMASYN_INSTALL_CMAKEDIR}
  PATH_VARS CHROMASYN_INSTALL_DATADIR)
write_basic_package_version_file(${PROJECT_BINARY_DIR}/chromasynConfigVersion.cmake
  COMPATIBILITY SameMinorVersion)
install(FILES ${PROJECT_BINARY_DIR}/chromasynConfig.cmake
  ${PROJECT_BINARY_DIR}/chromasynConfigVersion.cmake
  DESTINATION ${CHROMASYN_INSTALL_CMAKEDIR})

set(CHROMASYN_PC_LIBS "")
set(CHROMASYN_PC_CFLAGS "")
if(CHROMASYN_WITH_ASTYLE)
  set(CHROMASYN_PC_LIBS "-lastyle")
  set(CHROMASYN_PC_CFLAGS "-DCHROMASYN_WITH_ASTYLE=1")
endif()
# The pkg-config file finds the prefix from its own place, so the installed tree can be moved
# and `cmake --install --prefix` works.
file(RELATIVE_PATH CHROMASYN_PC_PREFIX "/prefix/${CMAKE_INSTALL_LIBDIR}/pkgconfig" "/prefix")
configure_file(${PROJECT_SOURCE_DIR}/cmake/chromasyn.pc.in ${PROJECT_BINARY_DIR}/chromasyn.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/chromasyn.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
