# Building for the browser with Debian's emscripten (scripts/build-web): WebAssembly and its JavaScript,
# run by a page (packaging/web). Used by scripts/build-web for SDL2, zlib, double-conversion,
# GoogleTest and the programs alike.
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

# The libraries scripts/build-web builds for the browser (BELEMCHEK_WEB_DEPS: their install prefixes)
# count as part of the target, before emscripten's own system root (which has the CMake files of
# emscripten's ports, SDL2 among them, that would download their sources).
list(PREPEND CMAKE_FIND_ROOT_PATH ${BELEMCHEK_WEB_DEPS})
# The compiler checks read this file again in the same process: they must set the same environment.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES BELEMCHEK_WEB_DEPS)

# The program reports bad files and failed writes with C++ exceptions, which emscripten leaves out
# unless every part is compiled and linked with them. The program's memory grows with what a question
# bank holds, as it does on the desktop.
set(CMAKE_C_FLAGS_INIT "-fexceptions")
set(CMAKE_CXX_FLAGS_INIT "-fexceptions")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-fexceptions -sALLOW_MEMORY_GROWTH=1")
