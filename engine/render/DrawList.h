#pragma once
// One frame's drawing as data, with no GL in it: DrawListBuilder fills it from the scene and
// the GL backend (Renderer) draws it. The sections below are drawn in the order they are
// declared, each one's items in their order. A frame clears the lists and keeps their storage.
#include <cstdint>
#include <vector>

#include "engine/Material.h"
#include "engine/Math.h"
#include "engine/render/LightSettings.h"
#include "engine/ui/UiDrawList.h"

namespace engine {

// The main camera's view, and what the backdrop and the lit meshes take from it.
struct DrawView {
    Matrix4 view{1}, viewProj{1};
    Vector3 camPos{0, 0, 0};
    Vector3 right{1, 0, 0}, up{0, 1, 0};  // the camera's axes, which billboards face along
    // The backdrop: the sky at the top and at the horizon (from the camera's background), and
    // the light, whose ground colour fills below the horizon.
    Color skyTop, skyHorizon;
    LightSettings light;
};

// A unit primitive mesh placed by `model`, in its material's colour.
struct MeshDraw {
    Matrix4 model{1};
    MeshKind mesh = MeshKind::Box;
    // Capsules: the mesh's height over its diameter in twentieths; a mesh is made per ratio
    // so its caps stay round, and `model` scales that mesh.
    int capsuleRatio = 0;
    Color color;
    bool unlit = false;
    float depth = 0;  // along the view: transparent meshes are drawn from the far end
    // An outline (the mesh grown along its normals, its back faces only) drawn just before the
    // mesh, `outlineWidth` world units wide; none at 0.
    float outlineWidth = 0;
    Color outlineColor;
};

// A soft dark disc lying on the surface under a round object.
struct ShadowDisc {
    Vector3 centre;  // just above the surface
    float diameter = 0;
};

// A vertex of the trails' ribbons (position, uv, colour): the sprite shader's layout.
struct SpriteVertex {
    Vector3 position;
    Vector2 uv;
    Color color;
};

// A particle: a round soft billboard facing the camera, `size` wide.
struct Billboard {
    Vector3 position;
    float size = 0;
    Color color;
};

struct DrawList {
    // Without a main camera there is no view: the frame is a flat colour under the UI.
    bool hasView = false;
    DrawView view;
    std::vector<MeshDraw> opaque;
    std::vector<ShadowDisc> shadows;
    std::vector<MeshDraw> transparent;  // back to front
    // Trail ribbons as triangles (the sprite shader's soft edge across their width).
    std::vector<SpriteVertex> ribbons;
    int trails = 0;  // trails drawn
    std::vector<Billboard> particles;
    UiDrawList ui;

    void Clear();
};

}  // namespace engine
