/*
 * Draws a finished DrawList2D over the window's image. The constructor records the vertex layout
 * once in a vertex array; draw then refills both buffers, sets up blending and walks the commands
 * in list order, so later ones cover earlier ones. Pixel coordinates are turned into GL's
 * conventions here, and the scissor, blend and vertex array state is reset at the end.
 */
#include "platform/render/gl/overlay_pass.h"

#include <cmath>
#include <cstddef>

#include "platform/render/gl/shader_sources.h"

namespace sp::gl {

OverlayPass::OverlayPass() : program_("overlay", shaders::kOverlayVertex, shaders::kOverlayFragment) {
  glGenVertexArrays(1, &vao_);
  glBindVertexArray(vao_);
  glGenBuffers(1, &vbo_);
  glGenBuffers(1, &ibo_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  const auto stride = GLsizei(sizeof(Vertex2D));
  auto attrib = [&](GLuint loc, GLint n, GLenum type, GLboolean norm, size_t offset) {
    glEnableVertexAttribArray(loc);
    glVertexAttribPointer(loc, n, type, norm, stride, reinterpret_cast<void*>(offset));
  };
  attrib(0, 2, GL_FLOAT, GL_FALSE, offsetof(Vertex2D, position));
  attrib(1, 2, GL_FLOAT, GL_FALSE, offsetof(Vertex2D, uv));
  // Colour bytes are normalised, so 255 reaches the shader as 1.0.
  attrib(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, offsetof(Vertex2D, color));
  attrib(3, 2, GL_FLOAT, GL_FALSE, offsetof(Vertex2D, local));
  attrib(4, 4, GL_FLOAT, GL_FALSE, offsetof(Vertex2D, shape));
  attrib(5, 4, GL_FLOAT, GL_FALSE, offsetof(Vertex2D, extra));
  glBindVertexArray(0);
  program_.use();
  glUniform1i(program_.uniform("uTexture"), 0);
}

OverlayPass::~OverlayPass() {
  glDeleteBuffers(1, &vbo_);
  glDeleteBuffers(1, &ibo_);
  glDeleteVertexArrays(1, &vao_);
}

void OverlayPass::draw(const DrawList2D& list, const Resources& resources, PixelSize screen) {
  // Reset before the early return, so an empty list reports 0 calls and not the previous frame's
  // count.
  drawCalls_ = 0;
  if (list.empty() || screen.width <= 0 || screen.height <= 0) return;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, screen.width, screen.height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Alpha gets its own factors so that the target stays opaque: alpha 0.5 over 1.0 gives 0.5 + 0.5
  // = 1.0, where the colour factors would give 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(list.vertices().size() * sizeof(Vertex2D)), list.vertices().data(),
               GL_STREAM_DRAW);
  // This reaches ibo_ because the element buffer binding is part of the bound vertex array; the
  // array buffer binding is not, hence the explicit bind above.
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(list.indices().size() * sizeof(uint32_t)), list.indices().data(),
               GL_STREAM_DRAW);
  program_.use();
  glUniform2f(program_.uniform("uScreen"), float(screen.width), float(screen.height));
  glActiveTexture(GL_TEXTURE0);

  for (const DrawCommand2D& cmd : list.commands()) {
    if (cmd.clipped) {
      // GL counts scissor rows from the bottom.
      const auto x0 = GLint(std::floor(cmd.clip.x)), y0 = GLint(std::floor(cmd.clip.y));
      // Rounding outward keeps partly covered pixels. On a 720 high screen, a clip from y 10.3 to
      // 50.2 becomes rows 10 to 51, so the scissor starts at 720 - 51 = 669 and is 41 high.
      const auto x1 = GLint(std::ceil(cmd.clip.right())), y1 = GLint(std::ceil(cmd.clip.bottom()));
      if (x1 <= x0 || y1 <= y0) continue;
      glEnable(GL_SCISSOR_TEST);
      glScissor(x0, screen.height - y1, x1 - x0, y1 - y0);
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    glBindTexture(GL_TEXTURE_2D, resources.textureOrWhite(cmd.texture));
    // GL wants a byte offset into the index buffer: firstIndex 6 becomes 24.
    glDrawElements(GL_TRIANGLES, GLsizei(cmd.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(size_t(cmd.firstIndex) * sizeof(uint32_t)));
    ++drawCalls_;
  }
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
}

}  // namespace sp::gl
