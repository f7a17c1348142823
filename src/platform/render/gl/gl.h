#pragma once
// GL entry points. Desktop links the GL library's exported 3.3 core functions directly (glvnd
// dispatches to whatever context is current, GLX or EGL); an ES 3.0 build would include
// <GLES3/gl3.h> instead and compile the same shaders with the ES header (see shader.h).
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/gl.h>
#include <GL/glext.h>

namespace sp::gl {

// Throws std::runtime_error("GL error <code> in <where>") if GL has recorded an error.
void checkError(const char* where);

}  // namespace sp::gl
