#include "engine/Routine.h"

#include <new>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
// A free block is poisoned past its link, so a frame used after its routine ended still trips.
#define ROUTINE_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define ROUTINE_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define ROUTINE_POISON(p, n) ((void)(p), (void)(n))
#define ROUTINE_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

#include "engine/Log.h"
#include "engine/World.h"

namespace engine {

namespace {

// The free frame blocks of this thread, linked through their first bytes. The owner frees
// them when the thread ends; a frame destroyed after that (a world outliving the thread's
// locals) goes straight back to the heap.
struct FreeBlock {
    FreeBlock* next;
};
thread_local FreeBlock* tFreeFrames = nullptr;
thread_local int tFramesMade = 0;
thread_local bool tFramesClosed = false;
struct FrameBlockOwner {
    ~FrameBlockOwner() {
        while (FreeBlock* b = tFreeFrames) {
            tFreeFrames = b->next;
            ROUTINE_UNPOISON(b, Routine::kFrameBlock);
            ::operator delete(b);
        }
        tFramesClosed = true;
    }
};

void* NewFrameBlock() {
    thread_local FrameBlockOwner owner;  // made with the thread's first block
    (void)owner;
    ++tFramesMade;
    return ::operator new(Routine::kFrameBlock);
}

}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
    if (size > kFrameBlock) return ::operator new(size);
    if (FreeBlock* b = tFreeFrames) {
        tFreeFrames = b->next;
        ROUTINE_UNPOISON(b, kFrameBlock);
        return b;
    }
    return NewFrameBlock();
}

namespace {
void PushFree(void* block) {
    tFreeFrames = new (block) FreeBlock{tFreeFrames};
    ROUTINE_POISON(static_cast<char*>(block) + sizeof(FreeBlock), Routine::kFrameBlock - sizeof(FreeBlock));
}
}  // namespace

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
    if (size > kFrameBlock || tFramesClosed) {
        ::operator delete(frame);
        return;
    }
    PushFree(frame);
}

void Routine::ReserveFrames(int count) {
    while (tFramesMade < count) PushFree(NewFrameBlock());
}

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
