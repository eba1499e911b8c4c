# The window's figures before and after a change (window_scaling_bench.sh builds this file into an
# older tree as well, so it names nothing that tree would not have).
add_executable(belemchek-window-figures ${CMAKE_CURRENT_LIST_DIR}/window_figures.cpp)
target_link_libraries(belemchek-window-figures PRIVATE belemchek_sdl belemchek_quiz)
add_executable(belemchek-bare-window ${CMAKE_CURRENT_LIST_DIR}/bare_window.cpp)
target_link_libraries(belemchek-bare-window PRIVATE SDL2::SDL2)
