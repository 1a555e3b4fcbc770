#pragma once
// Assertions for misuse of the engine and authoring mistakes: in debug builds a failed check
// prints one line with file:line and aborts; release builds compile the check out (the
// condition is not evaluated), so a release keeps whatever guard follows it.
namespace engine {
[[noreturn]] void AssertFailed(const char* condition, const char* message, const char* file, int line);
}  // namespace engine

#ifdef NDEBUG
#define ENGINE_ASSERT(condition, message) ((void)sizeof((condition) ? 1 : 0))
#else
#define ENGINE_ASSERT(condition, message) \
    ((condition) ? (void)0 : ::engine::AssertFailed(#condition, message, __FILE__, __LINE__))
#endif

// For a guard that release builds keep: true when the condition holds; a debug build stops
// with the message when it does not.
//     if (!ENGINE_VERIFY(ref, "cell without its renderer")) return;
#ifdef NDEBUG
#define ENGINE_VERIFY(condition, message) static_cast<bool>(condition)
#else
#define ENGINE_VERIFY(condition, message) \
    ((condition) ? true : (::engine::AssertFailed(#condition, message, __FILE__, __LINE__), false))
#endif
