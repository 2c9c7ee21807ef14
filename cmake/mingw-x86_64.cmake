# Cross-compiling for Windows with Debian's mingw-w64 toolchain, win32 thread model.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CHROMASYN_MINGW_TRIPLE x86_64-w64-mingw32)

set(CMAKE_C_COMPILER ${CHROMASYN_MINGW_TRIPLE}-gcc-win32)
set(CMAKE_CXX_COMPILER ${CHROMASYN_MINGW_TRIPLE}-g++-win32)
set(CMAKE_RC_COMPILER ${CHROMASYN_MINGW_TRIPLE}-windres)
set(CMAKE_AR ${CHROMASYN_MINGW_TRIPLE}-ar CACHE FILEPATH "")
set(CMAKE_RANLIB ${CHROMASYN_MINGW_TRIPLE}-ranlib CACHE FILEPATH "")

# Libraries and headers come from the toolchain's sysroot and from CMAKE_PREFIX_PATH (the
# cross-built PCRE2), never from the build machine; programs (pkg-config) from the build machine.
set(CMAKE_FIND_ROOT_PATH /usr/${CHROMASYN_MINGW_TRIPLE} ${CMAKE_PREFIX_PATH})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
