#include "app/Runner.h"
#include "engine/Log.h"

namespace app {

int RunWindowed(const RunOptions&) {
    engine::Log::Error("the windowed game is not built yet; run with --headless");
    return 1;
}

}  // namespace app
