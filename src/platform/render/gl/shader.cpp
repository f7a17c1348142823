/*
 * Turns pairs of GLSL source strings into linked programs and reports a failed compile or link as
 * an exception carrying the driver's log. The constructor compiles both stages behind the same
 * header, links them and drops the shader objects, so the program id is what stays; uniform() then
 * finds locations by name. Everything here, the destructor included, needs a current GL context.
 */
#include "platform/render/gl/shader.h"

#include <stdexcept>
#include <string>

namespace sp::gl {

namespace {

std::string shaderLog(GLuint shader) {
  GLint len = 0;
  glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &len);
  // GL's length counts the closing NUL. A length of 0 still gets one byte, so the string is never
  // empty.
  std::string log(size_t(len > 0 ? len : 1), '\0');
  glGetShaderInfoLog(shader, len, nullptr, log.data());
  return log;
}

GLuint compile(std::string_view program, GLenum type, std::string_view header, std::string_view source) {
  // Copied because a string_view need not end in NUL, and glShaderSource reads up to one when
  // given no lengths.
  const std::string full = std::string(header) + std::string(source);
  const char* text = full.c_str();
  const GLuint shader = glCreateShader(type);
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    const std::string log = shaderLog(shader);
    glDeleteShader(shader);
    throw std::runtime_error("shader " + std::string(program) + (type == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)") +
                             " does not compile: " + log);
  }
  return shader;
}

}  // namespace

void checkError(const char* where) {
  const GLenum e = glGetError();
  if (e != GL_NO_ERROR) throw std::runtime_error("GL error " + std::to_string(e) + " in " + where);
}

Program::Program(std::string_view name, std::string_view vertex, std::string_view fragment, std::string_view header)
    : name_(name) {
  const GLuint vs = compile(name, GL_VERTEX_SHADER, header, vertex);
  GLuint fs = 0;
  try {
    fs = compile(name, GL_FRAGMENT_SHADER, header, fragment);
  } catch (...) {
    // A constructor that throws runs no destructor, so the vertex shader has to be freed here.
    glDeleteShader(vs);
    throw;
  }
  id_ = glCreateProgram();
  glAttachShader(id_, vs);
  glAttachShader(id_, fs);
  glLinkProgram(id_);
  // An attached shader is only marked for deletion and goes when the program does.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(id_, GL_LINK_STATUS, &ok);
  if (!ok) {
    GLint len = 0;
    glGetProgramiv(id_, GL_INFO_LOG_LENGTH, &len);
    std::string log(size_t(len > 0 ? len : 1), '\0');
    glGetProgramInfoLog(id_, len, nullptr, log.data());
    glDeleteProgram(id_);
    throw std::runtime_error("shader " + name_ + " does not link: " + log);
  }
}

Program::~Program() { glDeleteProgram(id_); }

GLint Program::uniform(const char* name) {
  auto it = uniforms_.find(name);
  if (it != uniforms_.end()) return it->second;
  // An unknown or unused name gives -1, which is kept as well; glUniform calls ignore that
  // location.
  return uniforms_[name] = glGetUniformLocation(id_, name);
}

}  // namespace sp::gl
