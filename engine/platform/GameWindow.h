#pragma once
// The game's window: an SDL2 window with an OpenGL 3.3 core context and the renderer, and
// the translation of SDL's pointer events into the world's primary pointer. SDL stays inside
// the source; callers see sizes, ids and the renderer only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/World.h"
#include "engine/render/gl/Renderer.h"

namespace engine {

class GameWindow {
public:
    GameWindow();
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // Opens a resizable window of about width x height pixels. False with a reason;
    // `noDisplay` tells that SDL found no display (it fell back to a headless video driver
    // nobody asked for, or could not start video at all).
    bool Open(int width, int height, const std::string& title, std::string& error, bool* noDisplay = nullptr);
    void Close();
    // Whether the window is one a person sees and can close: false on the drivers that draw
    // nowhere (offscreen, dummy).
    bool PlayerCanClose() const;

    // Renders `world` inside its frame loop (render phase) and becomes its pointer source.
    // The window must outlive the world's use of both, or call Detach first.
    void Attach(World& world);
    void Detach(World& world);

    // Handles every queued window event: pointer events are gathered for the world's next
    // frames (see WindowPointer), a new window size goes into world.SetScreenSize. False when
    // the player asked to quit (close or Escape).
    bool PumpEvents(World& world);

    // Window coordinates (top-left origin, y down, window units) to screen pixels (drawable
    // pixels, bottom-left origin, y up).
    Vector2 WindowToScreen(float x, float y) const;

    void Render(World& world);
    void Present();
    // The pixels of the frame just drawn (before Present).
    std::vector<uint8_t> ReadPixels() const { return renderer_.ReadPixels(drawW_, drawH_); }
    // The pixels of the last frame, also after Present (drawn again when the window kept none).
    std::vector<uint8_t> ReadLastFrame(World& world);

    int DrawableWidth() const { return drawW_; }
    int DrawableHeight() const { return drawH_; }
    Vector2 DrawableSize() const { return {float(drawW_), float(drawH_)}; }
    // The window's size in window units, and a request to change it.
    int WindowWidth() const { return winW_; }
    int WindowHeight() const { return winH_; }
    void SetWindowSize(int width, int height);
    Renderer& renderer() { return renderer_; }
    // The window's id in the platform's event queue (0 when closed).
    uint32_t WindowId() const;

private:
    struct Impl;
    void UpdateSize(World* world);

    std::unique_ptr<Impl> impl_;
    int winW_ = 0, winH_ = 0, drawW_ = 0, drawH_ = 0;
    Renderer renderer_;
    bool rendererReady_ = false;
};

}  // namespace engine
