#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "engine/platform/GameWindow.h"
#include "app/Runner.h"
#include "engine/Log.h"
#include "engine/platform/SdlAudioOutput.h"

namespace app {

int RunWindowed(const RunOptions& o) {
    std::string error;
    std::vector<ScriptStep> steps;
    if (!LoadRunInputs(o, steps, error)) {
        engine::Log::Error(error);
        return 2;
    }
    auto unset = [](const char* name) {
        const char* v = std::getenv(name);
        return !v || !*v;
    };
    // Without a display server (and no driver asked for), say so before SDL's own probing
    // prints its complaints.
    if (unset("SDL_VIDEODRIVER") && unset("DISPLAY") && unset("WAYLAND_DISPLAY")) {
        std::fprintf(stderr, "merge-battle: no display available; use --headless for scripted runs\n");
        return 1;
    }
    engine::GameWindow window;
    bool noDisplay = false;
    if (!window.Open(o.width, o.height, "Merge Battle", error, &noDisplay)) {
        if (noDisplay) {
            std::fprintf(stderr, "merge-battle: no display available; use --headless for scripted runs\n");
            return 1;
        }
        engine::Log::Error(error);
        return 1;
    }
    // Sound only in the window; a machine without an audio device plays silently.
    engine::SdlAudioOutput audio;
    if (audio.Open(error))
        engine::AudioOutput::SetDevice(&audio);
    else
        engine::Log::Warning("no audio device (" + error + "); playing without sound");

    int code = 0;
    {
        engine::World world;
        // The layout works in drawable pixels, which on HiDPI screens exceed window units.
        RunOptions sized = o;
        sized.width = window.DrawableWidth();
        sized.height = window.DrawableHeight();
        if (!PrepareRun(sized, world, error)) {
            engine::Log::Error(error);
            engine::AudioOutput::SetDevice(nullptr);
            return 2;
        }
        window.Attach(world);
        ScriptPlayer player(std::move(steps));
        // A run with a frame count is a reproducible one: fixed 1/60 s frames like headless.
        const bool fixed = o.frames >= 0;
        const int total = fixed ? std::max(o.frames, player.TotalFrames()) : -1;
        auto last = std::chrono::steady_clock::now();
        for (int f = 0; total < 0 || f < total; ++f) {
            if (!window.PumpEvents(world)) break;
            if (!player.Feed(world, error)) {
                engine::Log::Error(error);
                code = 2;
                break;
            }
            auto now = std::chrono::steady_clock::now();
            float real = std::chrono::duration<float>(now - last).count();
            last = now;
            // A stall (dragging the window, a breakpoint) must not become one huge step.
            float dt = fixed ? 1.0f / 60.0f : std::min(real, 0.1f);
            world.Step(dt);
            window.Present();
        }
        if (code == 0 && !o.screenshot.empty()) {
            // The back buffer is undefined after a swap: draw the last frame again to read it.
            window.Render(world);
            if (!engine::WritePng(o.screenshot, window.ReadPixels(), window.DrawableWidth(), window.DrawableHeight(),
                                  error)) {
                engine::Log::Error(error);
                code = 2;
            }
        }
        if (code == 0 && !o.stateOut.empty() &&
            !WriteStateFile(o.stateOut, world, int(world.time().frameCount), error)) {
            engine::Log::Error(error);
            code = 2;
        }
        window.Detach(world);
    }
    engine::AudioOutput::SetDevice(nullptr);
    return code;
}

}  // namespace app
