# The window's figures before and after a change (window_scaling_bench.sh builds this file into an
# older tree as well, so it names nothing that tree would not have).
# Older trees name the program's entry Runprogram, newer ones runProgram: measuredProgram, made here,
# calls the one this tree has.
file(STRINGS "${CMAKE_SOURCE_DIR}/quiz/program.h" entry_camel_case REGEX "int runProgram[(]")
set(program_entry runProgram)
if(NOT entry_camel_case)
  set(program_entry Runprogram)
endif()
set(measured_program ${CMAKE_CURRENT_BINARY_DIR}/window_figures_entry.cpp)
file(CONFIGURE OUTPUT ${measured_program} @ONLY CONTENT [[
// Made by bench/window_figures.cmake: the program's entry as this tree names it.
#include "platform/machine.h"
#include "quiz/program.h"

int measuredProgram(platform::Machine& machine) { return quiz::@program_entry@(machine); }
]])
add_executable(belemchek-window-figures ${CMAKE_CURRENT_LIST_DIR}/window_figures.cpp ${measured_program})
target_link_libraries(belemchek-window-figures PRIVATE belemchek_sdl belemchek_quiz)
add_executable(belemchek-bare-window ${CMAKE_CURRENT_LIST_DIR}/bare_window.cpp)
target_link_libraries(belemchek-bare-window PRIVATE SDL2::SDL2)
if(WIN32 AND TARGET SDL2::SDL2main)
  # SDL's entry calls their main.
  target_link_libraries(belemchek-window-figures PRIVATE SDL2::SDL2main)
  target_link_libraries(belemchek-bare-window PRIVATE SDL2::SDL2main)
endif()
