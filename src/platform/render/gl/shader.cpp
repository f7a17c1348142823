/*
 * Turns GLSL text into linked programs and keeps what is costly to ask for twice: the variants
 * already built and the uniform locations already found. ProgramVariants::use() writes a frame's
 * switches out as #define lines, and that text is both the variant's key and part of its source. A
 * missing variant is built by the Program constructor, which compiles both stages, links them and
 * gives the compiler's memory back, throwing with the log on failure. All of it, destructors
 * included, needs the GL context to be current.
 */
#include "platform/render/gl/shader.h"

#include <stdexcept>
#include <string>

#include "platform/core/free_memory.h"

namespace sp::gl {

namespace {

std::string shaderLog(GLuint shader) {
  // GL's length counts the closing null and is 0 when there is no log; the buffer then still has
  // one character.
  GLint len = 0;
  glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &len);
  std::string log(size_t(len > 0 ? len : 1), '\0');
  glGetShaderInfoLog(shader, len, nullptr, log.data());
  return log;
}

GLuint compile(std::string_view program, GLenum type, std::string_view header, std::string_view defines,
               std::string_view source) {
  // The header goes first because #version must come before anything but comments and blank space,
  // and the switches must precede the #ifndef defaults in the source.
  const std::string full = std::string(header) + std::string(defines) + std::string(source);
  const char* text = full.c_str();
  const GLuint shader = glCreateShader(type);
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    // The log goes with the shader, so it is read before the delete.
    const std::string log = shaderLog(shader);
    glDeleteShader(shader);
    throw std::runtime_error("shader " + std::string(program) + (type == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)") +
                             " does not compile: " + log);
  }
  return shader;
}

// Mesa's compiler holds its built-in function library (several MiB) from the first compile on;
// given back after each program it costs the next compile about 12 ms to build again, which
// the few programs a run compiles can pay.
void releaseCompiler() {
  glReleaseShaderCompiler();
  returnFreedMemory();
}

}  // namespace

const char* glslHeader() {
  const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  // Without a current context glGetString gives null, and the desktop header is returned.
  return version && std::string_view(version).starts_with("OpenGL ES") ? kGlslEsHeader : kGlslHeader;
}

void checkError(const char* where) {
  const GLenum e = glGetError();
  if (e != GL_NO_ERROR) throw std::runtime_error("GL error " + std::to_string(e) + " in " + where);
}

std::string defineLines(Defines defines) {
  std::string lines;
  // The order given is kept, so the same switches in another order make a different key, and
  // ProgramVariants would compile a second copy.
  for (const auto& [name, value] : defines) lines += "#define " + std::string(name) + " " + std::to_string(value) + "\n";
  return lines;
}

Program::Program(std::string_view name, std::string_view vertex, std::string_view fragment, std::string_view defines,
                 std::string_view header)
    : name_(name) {
  GLuint vs = 0, fs = 0;
  try {
    vs = compile(name, GL_VERTEX_SHADER, header, defines, vertex);
    fs = compile(name, GL_FRAGMENT_SHADER, header, defines, fragment);
  } catch (...) {
    // A throwing constructor runs no destructor, so the shaders are deleted here. If the fragment
    // stage failed, vs is real and fs still 0, and GL ignores a delete of 0.
    glDeleteShader(vs);
    releaseCompiler();
    throw;
  }
  id_ = glCreateProgram();
  glAttachShader(id_, vs);
  glAttachShader(id_, fs);
  glLinkProgram(id_);
  // Attached shaders are only marked here; GL frees them along with the program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  releaseCompiler();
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
  // A name the linker dropped gives -1, which is cached too. glUniform calls ignore -1, so callers
  // may set uniforms that a variant has compiled out.
  return uniforms_[name] = glGetUniformLocation(id_, name);
}

// Only the pointers to the sources are kept, so the text must outlive this object. Nothing
// compiles yet: current_ stays null until use() is given switches, and must be set before the
// other use() or uniform().
ProgramVariants::ProgramVariants(std::string name, const char* vertex, const char* fragment,
                                 std::function<void(Program&)> setUp)
    : name_(std::move(name)), vertex_(vertex), fragment_(fragment), setUp_(std::move(setUp)) {}

Program& ProgramVariants::use(Defines defines) {
  const std::string key = defineLines(defines);
  auto it = variants_.find(key);
  if (it == variants_.end()) {
    auto program = std::make_unique<Program>(name_, vertex_, fragment_, key);
    // glUniform calls act on the program in use, so it is bound before setUp_ runs.
    program->use();
    if (setUp_) setUp_(*program);
    // Stored only once built and set up: if either throws, current_ is unchanged and the next
    // request tries again.
    it = variants_.emplace(key, std::move(program)).first;
  }
  current_ = it->second.get();
  current_->use();
  return *current_;
}

}  // namespace sp::gl
