// The script parser on any bytes: it never crashes, a refusal has a reason, and an accepted
// script stays under the frame ceiling with sane step lengths.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/Script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<app::ScriptStep> steps;
    std::string error;
    if (!app::ParseScript(text, steps, error)) {
        if (error.empty()) std::abort();
        return 0;
    }
    int64_t total = 0;
    for (const auto& s : steps) {
        const int64_t n = app::StepFrames(s);
        if (n < 0 || n > app::kMaxRunFrames) std::abort();
        if (s.kind != app::ScriptStep::Wait && (!s.targets || (s.targets->a.path.empty() && !s.targets->a.isPoint)))
            std::abort();
        total += n;
    }
    if (total > app::kMaxRunFrames) std::abort();
    return 0;
}
