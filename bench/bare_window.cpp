// The driver's own share of memory: an SDL2 window with an OpenGL 3.3 core context (or, with
// --gl es, an OpenGL ES 3.0 one), made as the game makes its own, that clears and presents a
// number of frames (2,000 by default) and prints its peak resident set. Run beside the game's
// windowed peak (bench/figures.sh): the difference is what the game itself holds. No engine, no
// textures; with --draw, one flat triangle over the window each frame from the smallest program,
// because llvmpipe only starts its compiler (LLVM's code, about 13 MiB of it) at the first draw
// of any program.
//
//   bare_window [FRAMES] [WIDTHxHEIGHT] [--draw] [--gl desktop|es]
#include <SDL2/SDL.h>
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

#include "platform/core/free_memory.h"
#include "platform/render/gl/gl.h"
#include "platform/render/gl/gl_window.h"
#include "platform/render/gl/shader.h"

namespace {

// A full-screen triangle in a uniform colour, linked as the game links its programs: shaders
// deleted and the compiler released once linked.
GLuint flatProgram() {
  const std::string vertex = std::string(sp::gl::glslHeader()) +
                             "void main() {\n"
                             "  vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);\n"
                             "  gl_Position = vec4(p, 0.0, 1.0);\n"
                             "}\n";
  const std::string fragment = std::string(sp::gl::glslHeader()) +
                               "uniform vec4 uColor;\n"
                               "out vec4 fragColor;\n"
                               "void main() { fragColor = uColor; }\n";
  const GLuint program = glCreateProgram();
  for (auto [type, source] :
       {std::pair{GLenum(GL_VERTEX_SHADER), &vertex}, std::pair{GLenum(GL_FRAGMENT_SHADER), &fragment}}) {
    const GLuint shader = glCreateShader(type);
    const char* text = source->c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    glAttachShader(program, shader);
    glDeleteShader(shader);
  }
  glLinkProgram(program);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  glReleaseShaderCompiler();
  sp::returnFreedMemory();
  return ok ? program : 0;
}

}  // namespace

int main(int argc, char** argv) {
  long frames = 2000;
  int width = 1280, height = 720;
  bool draw = false;
  sp::GlApi api = sp::kBuildGlApi;
  int positional = 0;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--draw") == 0) {
      draw = true;
    } else if (std::strcmp(argv[i], "--gl") == 0) {
      const char* name = i + 1 < argc ? argv[++i] : "";
      if (std::strcmp(name, "es") != 0 && std::strcmp(name, "desktop") != 0) {
        std::fprintf(stderr, "bare_window: --gl is desktop or es, got \"%s\"\n", name);
        return 2;
      }
      api = std::strcmp(name, "es") == 0 ? sp::GlApi::Es : sp::GlApi::Desktop;
    } else if (positional++ == 0) {
      frames = std::strtol(argv[i], nullptr, 10);
    } else if (std::sscanf(argv[i], "%dx%d", &width, &height) != 2) {
      std::fprintf(stderr, "bare_window: size is WIDTHxHEIGHT, got %s\n", argv[i]);
      return 2;
    }
  }
  if (frames < 0 || width <= 0 || height <= 0 || positional > 2) {
    std::fprintf(stderr, "usage: bare_window [FRAMES] [WIDTHxHEIGHT] [--draw] [--gl desktop|es]\n");
    return 2;
  }
  // The game's own choice: SDL's offscreen driver (EGL) when there is no display to show on.
  sp::chooseVideoDriver();
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "bare_window: SDL video does not start: %s\n", SDL_GetError());
    return 1;
  }
  sp::setContextAttributes(api);
  SDL_Window* window = SDL_CreateWindow("bare window", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                        SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE);
  if (!window) {
    std::fprintf(stderr, "bare_window: cannot create a window: %s\n", SDL_GetError());
    SDL_Quit();
    return 1;
  }
  SDL_GLContext context = SDL_GL_CreateContext(window);
  if (!context) {
    std::fprintf(stderr, "bare_window: no %s context: %s\n", api == sp::GlApi::Es ? "OpenGL ES 3.0" : "OpenGL 3.3 core",
                 SDL_GetError());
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
  std::printf("bare window: %ld frames at %dx%d%s on SDL's \"%s\" driver, %s, peak resident %ld KiB\n", frames, width,
              height, draw ? ", one flat triangle each" : "", SDL_GetCurrentVideoDriver(),
              reinterpret_cast<const char*>(glGetString(GL_VERSION)), usage.ru_maxrss);
  if (draw) {
    glDeleteVertexArrays(1, &vao);
    glDeleteProgram(program);
  }
  SDL_GL_DeleteContext(context);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
