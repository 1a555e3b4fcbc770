#include "internal/FrameFences.h"

#include "engine/Log.h"

namespace engine::render {

void FrameFences::WaitForSlot() {
    GLsync& f = fences_[next_];
    if (!f) return;
    // A frame takes milliseconds; a fence that has not passed in seconds belongs to a stuck
    // or lost context, and is given up rather than hanging the game.
    constexpr GLuint64 kTimeoutNs = 5'000'000'000ull;
    const GLenum r = gl::ClientWaitSync(f, GL_SYNC_FLUSH_COMMANDS_BIT, kTimeoutNs);
    if ((r == GL_TIMEOUT_EXPIRED || r == GL_WAIT_FAILED) && !warned_) {
        warned_ = true;
        Log::Warning("the GL driver did not finish a frame in 5 s; no longer waiting for it");
    }
    gl::DeleteSync(f);
    f = nullptr;
}

void FrameFences::EndFrame() {
    if (fences_[next_]) gl::DeleteSync(fences_[next_]);
    fences_[next_] = gl::FenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    next_ = (next_ + 1) % kInFlight;
    gl::Flush();
}

void FrameFences::Free() {
    for (GLsync& f : fences_)
        if (f) gl::DeleteSync(f), f = nullptr;
    next_ = 0;
}

}  // namespace engine::render
