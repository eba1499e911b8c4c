# The window's figures before and after a change (window_scaling_bench.sh builds this file into an
# older tree as well, so it names nothing that tree would not have).
add_executable(belemchek-window-figures ${CMAKE_CURRENT_LIST_DIR}/window_figures.cpp)
target_link_libraries(belemchek-window-figures PRIVATE belemchek_sdl belemchek_quiz)
# Older trees name the program's entry Runprogram, newer ones runProgram.
file(STRINGS "${CMAKE_SOURCE_DIR}/quiz/program.h" entry_camel_case REGEX "int runProgram[(]")
if(NOT entry_camel_case)
  target_compile_definitions(belemchek-window-figures PRIVATE BELEMCHEK_PROGRAM_ENTRY=Runprogram)
endif()
add_executable(belemchek-bare-window ${CMAKE_CURRENT_LIST_DIR}/bare_window.cpp)
target_link_libraries(belemchek-bare-window PRIVATE SDL2::SDL2)
if(WIN32 AND TARGET SDL2::SDL2main)
  # SDL's entry calls their main.
  target_link_libraries(belemchek-window-figures PRIVATE SDL2::SDL2main)
  target_link_libraries(belemchek-bare-window PRIVATE SDL2::SDL2main)
endif()
