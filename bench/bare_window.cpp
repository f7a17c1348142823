// The driver's own share of memory: an SDL2 window with an OpenGL 3.3 core context, made as
// the game makes its own, that clears and presents a number of frames (2,000 by default) and
// prints its peak resident set. Run beside the game's windowed peak (bench/figures.sh): the
// difference is what the game itself holds. No engine, no textures; with --draw, one flat
// triangle over the window each frame from the smallest program, because llvmpipe only starts
// its compiler (LLVM's code, about 13 MiB of it) at the first draw of any program.
//
//   bare_window [FRAMES] [WIDTHxHEIGHT] [--draw]
#define GL_GLEXT_PROTOTYPES 1
#include <SDL2/SDL.h>
#include <GL/gl.h>
#include <GL/glext.h>
#include <malloc.h>
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace {

bool envSet(const char* name) {
  const char* v = std::getenv(name);
  return v && *v;
}

// A full-screen triangle in a uniform colour, linked as the game links its programs: shaders
// deleted and the compiler released once linked.
GLuint flatProgram() {
  const char* vertex =
      "#version 330 core\n"
      "void main() {\n"
      "  vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);\n"
      "  gl_Position = vec4(p, 0.0, 1.0);\n"
      "}\n";
  const char* fragment =
      "#version 330 core\n"
      "uniform vec4 uColor;\n"
      "out vec4 fragColor;\n"
      "void main() { fragColor = uColor; }\n";
  const GLuint program = glCreateProgram();
  for (auto [type, source] :
       {std::pair{GLenum(GL_VERTEX_SHADER), vertex}, std::pair{GLenum(GL_FRAGMENT_SHADER), fragment}}) {
    const GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    glAttachShader(program, shader);
    glDeleteShader(shader);
  }
  glLinkProgram(program);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  glReleaseShaderCompiler();
  malloc_trim(0);
  return ok ? program : 0;
}

}  // namespace

int main(int argc, char** argv) {
  long frames = 2000;
  int width = 1280, height = 720;
  bool draw = false;
  int positional = 0;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--draw") == 0) {
      draw = true;
    } else if (positional++ == 0) {
      frames = std::strtol(argv[i], nullptr, 10);
    } else if (std::sscanf(argv[i], "%dx%d", &width, &height) != 2) {
      std::fprintf(stderr, "bare_window: size is WIDTHxHEIGHT, got %s\n", argv[i]);
      return 2;
    }
  }
  if (frames < 0 || width <= 0 || height <= 0 || positional > 2) {
    std::fprintf(stderr, "usage: bare_window [FRAMES] [WIDTHxHEIGHT] [--draw]\n");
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
  GLuint program = 0, vao = 0;
  GLint color = -1;
  if (draw) {
    program = flatProgram();
    if (!program) {
      std::fprintf(stderr, "bare_window: the flat program does not link\n");
      return 1;
    }
    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    glUseProgram(program);
    color = glGetUniformLocation(program, "uColor");
  }
  bool open = true;
  for (long i = 0; i < frames && open; ++i) {
    SDL_Event e;
    while (SDL_PollEvent(&e))
      if (e.type == SDL_QUIT) open = false;
    glClearColor(0.2f, 0.3f, static_cast<float>(i % 60) / 60.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (draw) {
      glUniform4f(color, 0.3f, 0.2f, static_cast<float>(i % 60) / 60.0f, 1.0f);
      glDrawArrays(GL_TRIANGLES, 0, 3);
    }
    SDL_GL_SwapWindow(window);
    glFinish();  // the offscreen driver's swap draws nothing by itself
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("bare window: %ld frames at %dx%d%s on SDL's \"%s\" driver, peak resident %ld KiB\n", frames, width,
              height, draw ? ", one flat triangle each" : "", SDL_GetCurrentVideoDriver(), usage.ru_maxrss);
  if (draw) {
    glDeleteVertexArrays(1, &vao);
    glDeleteProgram(program);
  }
  SDL_GL_DeleteContext(context);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
