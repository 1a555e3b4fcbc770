/*
 * Turns the command line into a single headless or windowed run and returns its exit code; bad
 * arguments end with 2, and a help request wins over running.
 */
#include <cstdio>

#include "app/Runner.h"
#include "engine/Log.h"

int main(int argc, char** argv) {
    app::RunOptions options;
    std::string error;
    if (!app::ParseArgs(argc, argv, options, error)) {
        // One line, as every error is; --help shows the usage.
        std::fprintf(stderr, "merge-battle: %s\n", engine::Log::OneLine(error).c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(app::Usage().c_str(), stdout);
        return 0;
    }
    return options.headless ? app::RunHeadless(options) : app::RunWindowed(options);
}
