#pragma once
// What the current context's driver is and offers.
namespace sp::gl {

bool hasExtension(const char* name);
// An OpenGL ES context (its version string says so).
bool isEs();
// llvmpipe or softpipe: the "GPU" is the CPU's own threads.
bool softwareRasteriser();

}  // namespace sp::gl
