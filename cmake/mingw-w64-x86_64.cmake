# Cross-building for 64-bit Windows with Debian's mingw-w64 (the -posix compilers, whose C++ runtime
# has std::thread). Used by scripts/build-windows for SDL2, GoogleTest and the programs alike.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(BELEMCHEK_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${BELEMCHEK_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${BELEMCHEK_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${BELEMCHEK_MINGW_TRIPLE}-windres)

# The target's libraries and headers only (zlib from libz-mingw-w64-dev lives here); the build's own
# tools (programs) from the build machine.
# The libraries scripts/build-windows builds for Windows (BELEMCHEK_WINDOWS_DEPS: their install
# prefixes) count as part of the target too.
set(CMAKE_FIND_ROOT_PATH /usr/${BELEMCHEK_MINGW_TRIPLE} ${BELEMCHEK_WINDOWS_DEPS})
# The compiler checks read this file again in the same process: they must set the same environment.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES BELEMCHEK_WINDOWS_DEPS)
# pkg-config reads the target's .pc files only, never the build machine's (whose libxlsxwriter is a
# Linux one).
set(pkg_config_dirs /usr/${BELEMCHEK_MINGW_TRIPLE}/lib/pkgconfig)
foreach(prefix IN LISTS BELEMCHEK_WINDOWS_DEPS)
  list(APPEND pkg_config_dirs ${prefix}/lib/pkgconfig)
endforeach()
string(REPLACE ";" ":" pkg_config_dirs "${pkg_config_dirs}")
set(ENV{PKG_CONFIG_LIBDIR} "${pkg_config_dirs}")
set(ENV{PKG_CONFIG_PATH} "")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The C and C++ runtimes and winpthreads linked into each program, so that it needs no DLL beside it.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# Test programs and tools run at build time (test discovery) go through Wine.
find_program(BELEMCHEK_WINE NAMES wine64 wine PATHS /usr/lib/wine NO_DEFAULT_PATH)
find_program(BELEMCHEK_WINE NAMES wine64 wine)
if(BELEMCHEK_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${BELEMCHEK_WINE})
endif()
