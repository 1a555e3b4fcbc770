/*
 * Passes calls on to the manager's record, looking it up afresh by index and generation each time
 * instead of holding a pointer. A record reused for another tween has a newer generation, so an
 * old handle cannot reach it. Setters write straight into the record and return the handle for
 * chaining.
 */
#include "engine/tween/TweenHandle.h"

#include <algorithm>

#include "engine/tween/TweenManager.h"

namespace engine {

TweenHandle::TweenHandle(TweenManager* manager, uint32_t index, uint32_t generation)
    : manager_(manager), index_(index), generation_(generation) {}

TweenRecord* TweenHandle::Record() const {
    TweenManager* m = manager_.get();
    return m ? m->Find(index_, generation_) : nullptr;
}

TweenHandle& TweenHandle::SetEase(Ease ease) {
    if (TweenRecord* r = Record()) r->ease = ease;
    return *this;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
    // The manager compares against this value in each step, so changing it after the tween has
    // begun shifts its progress.
    if (TweenRecord* r = Record()) r->delay = std::max(0.0f, seconds);
    return *this;
}

TweenHandle& TweenHandle::SetAutoKill(bool on) {
    if (TweenRecord* r = Record()) r->autoKill = on;
    return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> fn) {
    if (TweenRecord* r = Record()) r->onComplete = std::move(fn);
    return *this;
}

TweenHandle& TweenHandle::OnKill(std::function<void()> fn) {
    if (TweenRecord* r = Record()) r->onKill = std::move(fn);
    return *this;
}

TweenHandle& TweenHandle::Pause() {
    if (TweenRecord* r = Record()) r->playing = false;
    return *this;
}

TweenHandle& TweenHandle::Play() {
    // This resumes from the time already elapsed. A completed tween stays at its end; it takes
    // Restart to run it again.
    if (TweenRecord* r = Record()) r->playing = true;
    return *this;
}

TweenHandle& TweenHandle::Restart() {
    if (Record()) manager_->Restart(index_);
    return *this;
}

void TweenHandle::Kill(bool complete) {
    if (Record()) manager_->Kill(index_, complete);
}

bool TweenHandle::IsActive() const { return Record() != nullptr; }

bool TweenHandle::IsPlaying() const {
    const TweenRecord* r = Record();
    return r && r->playing && !r->complete;
}

}  // namespace engine
