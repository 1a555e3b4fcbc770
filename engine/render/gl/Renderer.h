#pragma once
// Draws a world with OpenGL 3.3 core: the main camera's view of every active MeshRenderer
// (opaque first, then transparent ones back to front), outlines, trails, particles, then
// every canvas of screen-space UI on top. Needs a current GL context; holds no game rules.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace engine {

class World;

struct LightSettings {
    Vector3 towardsLight{0.35f, 0.85f, -0.45f};  // direction to the light, world space
    Color light{0.55f, 0.53f, 0.50f, 1};
    Color skyAmbient{0.62f, 0.64f, 0.70f, 1};     // ambient from above
    Color groundAmbient{0.40f, 0.38f, 0.36f, 1};  // ambient from below
    bool shadowBlobs = true;  // a soft dark disc under raised objects
    // The backdrop below the horizon: an endless plane (water) at this height, under the
    // scene's own geometry.
    bool ground = true;
    float groundHeight = -1.0f;
    Color groundColor{0.30f, 0.58f, 0.74f, 1};
};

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

    struct Stats {
        int meshes = 0, transparent = 0, outlines = 0, shadows = 0, trails = 0, particles = 0, uiQuads = 0;
    };
    const Stats& LastStats() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
