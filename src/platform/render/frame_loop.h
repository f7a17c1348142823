#pragma once
// The windowed game's frames. frame(limiter) runs once per displayed frame until it returns
// false, pacing itself with the limiter (it waits on it); then done() runs and gives the exit
// status.
//
// On the desktop the limiter holds the frames to targetFps() (asked every frame) and the call
// returns done()'s status. In the browser the page's animation frames pace them and the limiter
// stays uncapped (nothing may sleep there): the call returns nullopt at once and the frames come
// later, from the browser's event loop, so what they use must outlive the caller's stack;
// done() runs from the last frame, and its status ends the program (the page's Module.onExit
// hears it).
#include <functional>
#include <optional>

namespace sp {

class FrameLimiter;

std::optional<int> runFrameLoop(std::function<int()> targetFps, std::function<bool(FrameLimiter& limiter)> frame,
                                std::function<int()> done);

}  // namespace sp
