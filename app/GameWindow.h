#pragma once
// The game's window: an SDL2 window with an OpenGL 3.3 core context and the renderer, and
// the translation of SDL's pointer events into the world's primary pointer.
#include <SDL2/SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/World.h"
#include "engine/render/Renderer.h"

namespace app {

class GameWindow {
public:
    GameWindow() = default;
    ~GameWindow() { Close(); }
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // Opens a resizable window of about width x height pixels. False with a reason;
    // `noDisplay` tells that SDL found no display (it fell back to a headless video driver
    // nobody asked for, or could not start video at all).
    bool Open(int width, int height, const std::string& title, std::string& error, bool* noDisplay = nullptr);
    void Close();
    bool IsOpen() const { return window_ != nullptr; }

    // Renders `world` inside its frame loop (phase 8). The window must outlive the world's
    // use of the hook, or call Detach first.
    void Attach(engine::World& world);
    void Detach(engine::World& world) { world.SetRenderHook(nullptr); }

    // Handles every queued SDL event: pointer events go into world.pointer(), a new window
    // size into world.SetScreenSize. False when the player asked to quit (close or Escape).
    bool PumpEvents(engine::World& world);
    void HandleEvent(engine::World& world, const SDL_Event& e, bool& quit);

    // Window coordinates (top-left origin, y down, window units) to screen pixels (drawable
    // pixels, bottom-left origin, y up), and back.
    engine::Vector2 WindowToScreen(float x, float y) const;
    engine::Vector2 ScreenToWindow(const engine::Vector2& screen) const;

    void Render(engine::World& world);
    void Present();
    std::vector<uint8_t> ReadPixels() const { return renderer_.ReadPixels(drawW_, drawH_); }

    int DrawableWidth() const { return drawW_; }
    int DrawableHeight() const { return drawH_; }
    engine::Vector2 DrawableSize() const { return {float(drawW_), float(drawH_)}; }
    engine::Renderer& renderer() { return renderer_; }
    SDL_Window* Handle() const { return window_; }
    uint32_t WindowId() const { return window_ ? SDL_GetWindowID(window_) : 0; }

private:
    void UpdateSize(engine::World* world);

    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    bool videoInit_ = false;
    int winW_ = 0, winH_ = 0, drawW_ = 0, drawH_ = 0;
    engine::Renderer renderer_;
    bool rendererReady_ = false;
    SDL_FingerID finger_ = 0;
    bool fingerDown_ = false;
};

}  // namespace app
