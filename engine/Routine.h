#pragma once
// Frame-stepped routines as C++20 coroutines. A routine is owned by a component and run by
// the world's scheduler in the update phase of the frame loop. Its first step runs inside
// the call that starts it; it ends silently when cancelled (its frame is destroyed).
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

enum class WaitKind { None, NextFrame, Frames, Seconds, Until };

struct WaitState {
    WaitKind kind = WaitKind::None;
    int64_t frame = 0;     // resume at or after this frame (NextFrame / Frames)
    double gameTime = 0;   // resume when game time reaches this (Seconds)
    std::function<bool()> until;
};

class Routine {
public:
    struct promise_type {
        WaitState wait;
        bool failed = false;
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
        // Frames up to kFrameBlock bytes are blocks of one size on a free list of the
        // thread's, so a routine started once as many have run at once before (or were
        // reserved) allocates nothing. Larger frames come from the heap.
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size) noexcept;
    };
    static constexpr std::size_t kFrameBlock = 256;
    // Makes frame blocks until the thread has made `count` in all, free or in use.
    static void ReserveFrames(int count);
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() {
        if (h_) h_.destroy();
    }
    Handle Release() { return std::exchange(h_, {}); }

private:
    Handle h_;
};

// Awaitables. `co_await NextFrame{}` etc. inside a routine.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
// The next update phase: later in this frame if its routines have not run yet, otherwise the
// next frame's. Unlike NextFrame, a routine started before the update phase resumes in it.
struct NextUpdate {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
struct WaitFrames {
    int count = 1;
    bool await_ready() const noexcept { return count <= 0; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
// Seconds of game time: stands still while the time scale is 0.
struct WaitSeconds {
    float seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const { return condition && condition(); }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Identifies a started routine so that it can be stopped.
struct RoutineId {
    uint64_t value = 0;
    explicit operator bool() const { return value != 0; }
};

}  // namespace engine
