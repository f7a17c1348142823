#pragma once
// Bounds the frames the driver may queue. Nothing else waits for the rasteriser when the window
// is offscreen (no vsync, no compositor), so without it hundreds of unfinished frames pile up in
// memory and the first read-back waits for all of them.
namespace sp::gl {

class FrameFence {
 public:
  FrameFence() = default;
  FrameFence(const FrameFence&) = delete;
  FrameFence& operator=(const FrameFence&) = delete;
  ~FrameFence();

  // Call once per presented frame: waits until the frame before this one is finished, so at
  // most two frames are ever in flight.
  void frameSubmitted();

 private:
  void* previous_ = nullptr;  // GLsync of the last submitted frame
};

}  // namespace sp::gl
