#pragma once
// A linked GLSL program. Sources are written once, in the common subset of GLSL 3.30 core and
// GLSL ES 3.00; the version line is added here, and after it the variant's switches.
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "platform/render/gl/gl.h"

namespace sp::gl {

inline constexpr const char* kGlslHeader = "#version 330 core\n";
// For an ES 3.0 context (the tests also compile every shader with it).
inline constexpr const char* kGlslEsHeader =
    "#version 300 es\nprecision highp float;\nprecision highp sampler2DShadow;\n";
// The header of the current context: ES's for an ES context, whatever the build.
const char* glslHeader();

// A variant's compile-time switches as "#define NAME VALUE" lines. A frame's modes (shadows,
// clouds, lens effects, anti-aliasing) are chosen this way rather than by uniforms because
// llvmpipe runs both sides of every branch, taken or not.
using Defines = std::initializer_list<std::pair<const char*, int>>;
std::string defineLines(Defines defines);

class Program {
 public:
  // Throws std::runtime_error with the compiler's log when compiling or linking fails. The
  // compiler's memory is given back after each program, failed or not.
  Program(std::string_view name, std::string_view vertex, std::string_view fragment, std::string_view defines = {},
          std::string_view header = glslHeader());
  ~Program();
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  void use() const { glUseProgram(id_); }
  GLint uniform(const char* name);

 private:
  std::string name_;
  GLuint id_ = 0;
  std::unordered_map<std::string, GLint> uniforms_;
};

// The variants of one program, each compiled the first time a frame asks for it, then kept.
class ProgramVariants {
 public:
  // `setUp` runs once on each new variant, in use (sampler units and other fixed uniforms).
  ProgramVariants(std::string name, const char* vertex, const char* fragment,
                  std::function<void(Program&)> setUp = {});
  // Makes the variant of these switches the current one, and uses it.
  Program& use(Defines defines);
  // The current variant: uses it again, or finds its uniform.
  void use() const { current_->use(); }
  GLint uniform(const char* name) { return current_->uniform(name); }

 private:
  std::string name_;
  const char* vertex_;
  const char* fragment_;
  std::function<void(Program&)> setUp_;
  std::map<std::string, std::unique_ptr<Program>> variants_;
  Program* current_ = nullptr;
};

}  // namespace sp::gl
