#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "engine/platform/GameWindow.h"
#include "app/Runner.h"
#include "engine/Log.h"
#include "engine/platform/SdlAudioOutput.h"
#include "engine/render/Png.h"

namespace app {

int RunWindowed(const RunOptions& o) {
    std::string error;
    std::vector<ScriptStep> steps;
    if (!LoadRunInputs(o, steps, error)) return FailRun(o, error);
    auto unset = [](const char* name) {
        const char* v = std::getenv(name);
        return !v || !*v;
    };
    // Without a display server (and no driver asked for), say so before SDL's own probing
    // prints its complaints.
    auto noDisplay = [&] {
        DiscardStateFile(o);
        std::fprintf(stderr, "merge-battle: no display available; use --headless for scripted runs\n");
        return 1;
    };
    if (unset("SDL_VIDEODRIVER") && unset("DISPLAY") && unset("WAYLAND_DISPLAY")) return noDisplay();
    engine::GameWindow window;
    bool displayMissing = false;
    if (!window.Open(o.width, o.height, "Merge Battle", error, &displayMissing))
        return displayMissing ? noDisplay() : FailRun(o, error, 1);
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
            engine::AudioOutput::SetDevice(nullptr);
            return FailRun(o, error);
        }
        window.Attach(world);
        ScriptPlayer player(std::move(steps));
        // A run with a frame count is a reproducible one: fixed 1/60 s frames like headless.
        // A window nobody can close (an offscreen driver) ends with its script as headless.
        const int64_t total = RunFrames(o.frames, player.TotalFrames(), window.PlayerCanClose());
        const bool fixed = total >= 0;
        auto last = std::chrono::steady_clock::now();
        for (int64_t f = 0; total < 0 || f < total; ++f) {
            if (!window.PumpEvents(world)) break;
            if (!player.Feed(world, error)) {
                code = FailRun(o, error);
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
            if (!engine::WritePng(o.screenshot, window.ReadLastFrame(world), window.DrawableWidth(),
                                  window.DrawableHeight(), error))
                code = FailRun(o, error);
        }
        if (code == 0 && !o.stateOut.empty() && !WriteStateFile(o.stateOut, world, world.time().frameCount, error))
            code = FailRun(o, error);
        window.Detach(world);
    }
    engine::AudioOutput::SetDevice(nullptr);
    return code;
}

}  // namespace app
