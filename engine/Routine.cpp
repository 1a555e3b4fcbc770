#include "engine/Routine.h"

#include "engine/Log.h"
#include "engine/World.h"

namespace engine {

void Routine::promise_type::unhandled_exception() {
    failed = true;
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("Routine ended by an exception: ") + e.what());
    } catch (...) {
        Log::Error("Routine ended by an unknown exception");
    }
}

void NextFrame::await_suspend(Routine::Handle h) const {
    auto& w = h.promise().wait;
    w.kind = WaitKind::NextFrame;
    w.frame = World::Current().time().frameCount + 1;
}

void NextUpdate::await_suspend(Routine::Handle h) const {
    auto& w = h.promise().wait;
    w.kind = WaitKind::Frames;
    w.frame = World::Current().NextUpdateFrame();
}

void WaitFrames::await_suspend(Routine::Handle h) const {
    auto& w = h.promise().wait;
    w.kind = WaitKind::Frames;
    w.frame = World::Current().time().frameCount + count;
}

void WaitSeconds::await_suspend(Routine::Handle h) const {
    auto& w = h.promise().wait;
    const auto& t = World::Current().time();
    w.kind = WaitKind::Seconds;
    w.frame = t.frameCount;
    w.gameTime = t.time + seconds;
}

void WaitUntil::await_suspend(Routine::Handle h) const {
    auto& w = h.promise().wait;
    w.kind = WaitKind::Until;
    w.frame = World::Current().time().frameCount + 1;
    w.until = condition;
}

}  // namespace engine
