#pragma once
// A linked GLSL program. Sources are written once, in the common subset of GLSL 3.30 core and
// GLSL ES 3.00; the version line is added here.
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/render/gl/gl.h"

namespace sp::gl {

inline constexpr const char* kGlslHeader = "#version 330 core\n";
// For an ES 3.0 context (the tests also compile every shader with it).
inline constexpr const char* kGlslEsHeader =
    "#version 300 es\nprecision highp float;\nprecision highp sampler2DShadow;\n";

class Program {
 public:
  // Throws std::runtime_error with the compiler's log when compiling or linking fails.
  Program(std::string_view name, std::string_view vertex, std::string_view fragment,
          std::string_view header = kGlslHeader);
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

}  // namespace sp::gl
