#pragma once
// Draws a world with OpenGL 3.3 core. Each frame one walk of the scene fills a draw list
// (DrawListBuilder, no GL), and the GL backend here draws that list: the backdrop, the main
// camera's view of every active MeshRenderer (opaque first, then transparent ones back to
// front) with outlines and shadow discs, trails, particles, then every canvas of screen-space
// UI on top. Needs a current GL context; holds no game rules.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/LightSettings.h"

namespace engine {

class World;

class Renderer {
public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Loads GL entry points through getProc and builds shaders, meshes and font atlases.
    // False with a reason (a missing font is only a warning: text is then not drawn).
    bool Init(void* (*getProc)(const char*), std::string& error);
    // Frees the GL objects; call with the context still current (before it is deleted).
    void Release();

    // Renders one frame of the given size in pixels into the bound framebuffer, or into the
    // renderer's own one. At most two frames are ever queued in the GL driver: a frame first
    // waits for the one before the previous to be carried out, so a driver that falls behind
    // (a busy machine) slows the loop down instead of piling up the frames' memory.
    void Render(World& world, int width, int height);

    // Draws into a framebuffer of the renderer's own, kept after the frame for ReadPixels. For
    // a window whose buffer swap keeps no picture (SDL's offscreen driver).
    void UseOwnFramebuffer(bool on);
    bool OwnsFramebuffer() const;

    // Waits until the GL has carried out every command given so far (for timing).
    void Finish() const;

    // The last frame's pixels (the own framebuffer's, or the bound one's), RGBA, bottom row
    // first.
    std::vector<uint8_t> ReadPixels(int width, int height) const;

    LightSettings light;

    // What the last frame drew, counted from its draw list.
    struct Stats {
        int meshes = 0, transparent = 0, outlines = 0, shadows = 0, trails = 0, particles = 0, uiQuads = 0;
    };
    const Stats& LastStats() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
