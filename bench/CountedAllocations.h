#pragma once
// Counts every heap allocation of a benchmark program in `gAllocs`, through the replaced global
// operator new. Include it from one source of the program only (each benchmark is a program).
//
// To find where the counted allocations come from: a benchmark arms `AllocationTrace` around
// its timed work, and with MB_ALLOC_TRACE set in the environment every allocation made while
// armed writes its call stack to stderr (raw frames, `binary(+offset)`, for
// scripts/alloc-stacks.py to name and group).
#include <execinfo.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>

inline std::atomic<long long> gAllocs{0};
inline std::atomic<bool> gTraceAllocs{false};

inline void TraceAllocation(size_t size) {
    // backtrace_symbols_fd writes without allocating; the guard keeps a nested allocation
    // (there should be none once backtrace has been called once) out of the trace.
    thread_local bool inside = false;
    if (inside) return;
    inside = true;
    void* frames[40];
    const int n = backtrace(frames, 40);
    char line[40];
    const int len = std::snprintf(line, sizeof line, "alloc %zu\n", size);
    (void)!write(2, line, size_t(len));
    backtrace_symbols_fd(frames, n, 2);
    inside = false;
}

// Arms the trace for its lifetime when MB_ALLOC_TRACE is set.
class AllocationTrace {
public:
    AllocationTrace() {
        if (!std::getenv("MB_ALLOC_TRACE")) return;
        void* warm[2];
        backtrace(warm, 2);  // its first call loads the unwinder, which allocates
        gTraceAllocs.store(true);
    }
    ~AllocationTrace() { gTraceAllocs.store(false); }
    AllocationTrace(const AllocationTrace&) = delete;
    AllocationTrace& operator=(const AllocationTrace&) = delete;
};

// Replacing the global pair trips GCC's pairing check on free() inside delete.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(size_t size) {
    gAllocs.fetch_add(1, std::memory_order_relaxed);
    if (gTraceAllocs.load(std::memory_order_relaxed)) TraceAllocation(size);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](size_t size) { return operator new(size); }
void* operator new(size_t size, std::align_val_t al) {
    gAllocs.fetch_add(1, std::memory_order_relaxed);
    if (gTraceAllocs.load(std::memory_order_relaxed)) TraceAllocation(size);
    size_t a = static_cast<size_t>(al);
    if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
    throw std::bad_alloc();
}
void* operator new[](size_t size, std::align_val_t al) { return operator new(size, al); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
void operator delete[](void* p, size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, size_t, std::align_val_t) noexcept { std::free(p); }
