// The driver's own share of memory: an SDL2 window with an OpenGL 3.3 core context, made as
// the game makes its own, that clears and presents a number of frames (2,000 by default) and
// prints its peak resident set. Run beside the game's windowed peak (bench/figures.sh): the
// difference is what the game itself holds. No engine, no shaders, no textures.
//
//   bare_window [FRAMES] [WIDTHxHEIGHT]
#include <SDL2/SDL.h>
#include <GL/gl.h>
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>

namespace {

bool envSet(const char* name) {
  const char* v = std::getenv(name);
  return v && *v;
}

}  // namespace

int main(int argc, char** argv) {
  long frames = 2000;
  int width = 1280, height = 720;
  if (argc > 1) frames = std::strtol(argv[1], nullptr, 10);
  if (argc > 2 && std::sscanf(argv[2], "%dx%d", &width, &height) != 2) {
    std::fprintf(stderr, "bare_window: size is WIDTHxHEIGHT, got %s\n", argv[2]);
    return 2;
  }
  if (frames < 0 || width <= 0 || height <= 0) {
    std::fprintf(stderr, "usage: bare_window [FRAMES] [WIDTHxHEIGHT]\n");
    return 2;
  }
  // The game's own choice: SDL's offscreen driver (EGL) when there is no display to show on.
  if (!envSet("SDL_VIDEODRIVER") && !envSet("DISPLAY") && !envSet("WAYLAND_DISPLAY"))
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "bare_window: SDL video does not start: %s\n", SDL_GetError());
    return 1;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_Window* window = SDL_CreateWindow("bare window", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                        SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE);
  if (!window) {
    std::fprintf(stderr, "bare_window: cannot create a window: %s\n", SDL_GetError());
    SDL_Quit();
    return 1;
  }
  SDL_GLContext context = SDL_GL_CreateContext(window);
  if (!context) {
    std::fprintf(stderr, "bare_window: no OpenGL 3.3 core context: %s\n", SDL_GetError());
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 1;
  }
  SDL_GL_SetSwapInterval(0);
  bool open = true;
  for (long i = 0; i < frames && open; ++i) {
    SDL_Event e;
    while (SDL_PollEvent(&e))
      if (e.type == SDL_QUIT) open = false;
    glClearColor(0.2f, 0.3f, static_cast<float>(i % 60) / 60.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    SDL_GL_SwapWindow(window);
    glFinish();  // the offscreen driver's swap draws nothing by itself
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("bare window: %ld frames at %dx%d on SDL's \"%s\" driver, peak resident %ld KiB\n", frames, width, height,
              SDL_GetCurrentVideoDriver(), usage.ru_maxrss);
  SDL_GL_DeleteContext(context);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
