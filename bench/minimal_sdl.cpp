// The smallest SDL2 program with the game's renderer: a window, an accelerated renderer and, each
// frame, a clear, one plain and one textured blended triangle (the two kinds of draw the game makes)
// and a present. Its peak resident memory is the baseline the game's windowed fight is compared
// with (see bench/rss.sh). With `--clear-only` it draws nothing: a GL driver that never draws never
// compiles a shader, so that figure leaves out what any drawing program pays.
// With `--first-frame` it prints the wall and CPU clocks at its first present and quits: the
// baseline of bench/startup.sh.
#include <SDL.h>
#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

int main(int argc, char** argv) {
  double seconds = 5.0;
  bool draw = true;
  bool firstFrame = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--clear-only") == 0)
      draw = false;
    else if (std::strcmp(argv[i], "--first-frame") == 0)
      firstFrame = true;
    else
      seconds = std::atof(argv[i]);
  }
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO) != 0) return 1;
  SDL_Window* w = SDL_CreateWindow("minimal", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 1280, 720, SDL_WINDOW_RESIZABLE);
  SDL_Renderer* r = w ? SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED) : nullptr;
  if (!r && w) r = SDL_CreateRenderer(w, -1, SDL_RENDERER_SOFTWARE);
  if (!r) return 1;
  SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 16, 16);
  std::vector<Uint32> white(16 * 16, 0xffffffffu);
  if (t) {
    SDL_UpdateTexture(t, nullptr, white.data(), 16 * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  }
  const SDL_Vertex tri[3] = {{{100, 100}, {255, 200, 80, 255}, {0, 0}},
                             {{400, 100}, {255, 200, 80, 255}, {1, 0}},
                             {{250, 400}, {255, 200, 80, 200}, {0.5f, 1}}};
  Uint32 end = SDL_GetTicks() + static_cast<Uint32>(seconds * 1000);
  while (SDL_GetTicks() < end) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
    }
    SDL_SetRenderDrawColor(r, 30, 36, 48, 255);
    SDL_RenderClear(r);
    if (draw) {
      SDL_RenderGeometry(r, nullptr, tri, 3, nullptr, 0);
      SDL_RenderGeometry(r, t, tri, 3, nullptr, 0);
    }
    SDL_RenderPresent(r);
    if (firstFrame) {
      timespec wall{}, cpu{};
      clock_gettime(CLOCK_REALTIME, &wall);
      clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
      std::printf("first frame: %lld %lld\n", wall.tv_sec * 1000000000LL + wall.tv_nsec,
                  cpu.tv_sec * 1000000000LL + cpu.tv_nsec);
      break;
    }
    SDL_Delay(16);
  }
  if (t) SDL_DestroyTexture(t);
  SDL_DestroyRenderer(r);
  SDL_DestroyWindow(w);
  SDL_Quit();
  return 0;
}
