#pragma once
// GL entry points. Desktop links the GL library's exported 3.3 core functions directly (glvnd
// dispatches to whatever context is current, GLX or EGL, desktop or ES); an ES 3.0 build
// (SKYPARK_GLES: Android, the web) includes <GLES3/gl3.h> instead. The same calls serve both:
// they are kept to what GL 3.3 core and ES 3.0 share, and the shaders get the header of the
// context they are compiled on (shader.h).
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#if SKYPARK_GLES
#include <GLES3/gl3.h>
// After the core header, whose types the extensions' header uses.
#include <GLES2/gl2ext.h>
#else
#include <GL/gl.h>
#include <GL/glext.h>
#endif

namespace sp::gl {

// Throws std::runtime_error("GL error <code> in <where>") if GL has recorded an error.
void checkError(const char* where);

}  // namespace sp::gl
