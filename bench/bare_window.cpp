// belemchek-bare-window [WIDTH HEIGHT]: the least an SDL program does to show a picture (a window of
// that size, 1280 x 960 unless told, its surface cleared and put on the screen, no renderer: on X11
// the surface is X11's own shared-memory image, as the program's is), for
// bench/window_scaling_bench.sh to hold the program's start-up against. Prints when the frame was
// shown (wall clock, seconds since 1970), then ends.
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

int main(int argc, char* argv[]) {
    const int width = argc > 2 ? std::atoi(argv[1]) : 1280;
    const int height = argc > 2 ? std::atoi(argv[2]) : 960;
    // Left to itself SDL puts a window's surface on X11 through an OpenGL renderer of its own.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "belemchek-bare-window: %s\n", SDL_GetError());
        return 2;
    }
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, 0);
    SDL_Surface* surface = window != nullptr ? SDL_GetWindowSurface(window) : nullptr;
    if (surface == nullptr || SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0)) != 0 ||
        SDL_UpdateWindowSurface(window) != 0) {
        std::fprintf(stderr, "belemchek-bare-window: %s\n", SDL_GetError());
        return 2;
    }
    const double presented_s =
        std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    std::printf("first-picture %.6f\n", presented_s);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
