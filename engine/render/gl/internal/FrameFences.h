#pragma once
// Bounds the frames the GL driver holds queued. Each frame ends with a fence; before a new
// frame is drawn, the fence of the frame `kInFlight` frames back must have passed. Without it
// a driver whose threads fall behind (a software rasterizer on a busy machine) keeps every
// queued frame's buffers, and memory grows with the backlog.
#include "GL.h"

namespace engine::render {

class FrameFences {
public:
    static constexpr int kInFlight = 2;

    // Waits until at most kInFlight - 1 earlier frames are still queued.
    void WaitForSlot();
    // Marks the end of the frame just given and hands it to the driver.
    void EndFrame();
    // Drops the fences without waiting; call with the context current.
    void Free();

private:
    GLsync fences_[kInFlight] = {};
    int next_ = 0;
    bool warned_ = false;
};

}  // namespace engine::render
