#include "engine/render/DrawListBuilder.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/Camera.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/TrailRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UiPainter.h"
#include "internal/XzGrid.h"

namespace engine {

void DrawList::Clear() {
    hasView = false;
    opaque.clear();
    shadows.clear();
    transparent.clear();
    ribbons.clear();
    trails = 0;
    particles.clear();
    ui.Clear();
}

// Gathered again every frame; kept here so a frame reuses their storage.
struct DrawListBuilder::Scratch {
    std::vector<MeshRenderer*> renderers;
    std::vector<TrailRenderer*> trails;
    std::vector<ParticleSystem*> systems;
    std::vector<Graphic*> graphics;
    std::vector<Canvas*> canvases;
    TextLayout text;
    // The shadow pass's receiving surfaces (box, plane and cylinder tops) and their grid.
    struct Floor {
        Vector3 centre, extent;  // world-space axis-aligned box
    };
    std::vector<Floor> floors;
    std::vector<render::XzGrid::Box> floorBoxes;
    render::XzGrid floorGrid;

    void Gather(const SceneObject& o);
    void ViewOf(const Camera& cam, const LightSettings& light, DrawView& v);
    void Meshes(const Camera& cam, DrawList& out);
    void ShadowDiscs(DrawList& out);
    void Trails(World& world, DrawList& out);
    void Particles(DrawList& out);
    void Ui(World& world, const FontSet& fonts, UiDrawList& out);
};

DrawListBuilder::DrawListBuilder() : scratch_(std::make_unique<Scratch>()) {}
DrawListBuilder::~DrawListBuilder() = default;

void DrawListBuilder::Build(World& world, const LightSettings& light, const FontSet& fonts, DrawList& out) {
    Scratch& s = *scratch_;
    out.Clear();
    // The sections in their draw order (the numbers match docs/engine.md, Rendering).
    if (Camera* cam = world.MainCamera()) {
        // 1. The view.
        out.hasView = true;
        s.ViewOf(*cam, light, out.view);
        // One walk of the scene gathers what the next sections draw.
        s.renderers.clear();
        s.trails.clear();
        s.systems.clear();
        for (SceneObject* root : world.Roots()) s.Gather(*root);
        // 2. and 4. The opaque and the transparent meshes.
        s.Meshes(*cam, out);
        // 3. The shadow discs under the opaque ones.
        if (light.shadowBlobs) s.ShadowDiscs(out);
        // 5. The trails' ribbons.
        s.Trails(world, out);
        // 6. The particles.
        s.Particles(out);
    }
    // 7. The UI, on top.
    s.Ui(world, fonts, out.ui);
}

// The active objects' mesh renderers, trails and particle systems, in hierarchy order.
void DrawListBuilder::Scratch::Gather(const SceneObject& o) {
    if (!o.ActiveInHierarchy()) return;
    for (const auto& c : o.Components()) {
        Component* p = c.get();
        if (auto* r = dynamic_cast<MeshRenderer*>(p)) renderers.push_back(r);
        else if (auto* t = dynamic_cast<TrailRenderer*>(p)) trails.push_back(t);
        else if (auto* ps = dynamic_cast<ParticleSystem*>(p)) systems.push_back(ps);
    }
    for (const SceneObject* ch : o.Children()) Gather(*ch);
}

void DrawListBuilder::Scratch::ViewOf(const Camera& cam, const LightSettings& light, DrawView& v) {
    v.view = cam.ViewMatrix();
    v.viewProj = cam.ProjectionMatrix() * v.view;
    v.camPos = cam.transform().Position();
    v.right = cam.transform().Right();
    v.up = cam.transform().Up();
    // Behind everything: the camera's colour, lighter towards the horizon.
    const Color bg = cam.background;
    v.skyTop = Color{bg.r * 0.85f, bg.g * 0.9f, bg.b * 0.97f, 1};
    v.skyHorizon = Color::Lerp(bg, Color(1, 0.98f, 0.94f, 1), 0.55f);
    v.light = light;
}

// Every visible mesh renderer into the opaque or the transparent list (back to front).
void DrawListBuilder::Scratch::Meshes(const Camera& cam, DrawList& out) {
    static const int kOutlineWidth = Material::PropertyToId("_OutlineWidth");
    // The outline width is in hundredths of a world unit: 4 is a bold rim on a fighter.
    constexpr float kOutlineUnit = 0.01f;
    static const int kOutlineColor = Material::PropertyToId("_OutlineColorVertex");
    const Vector3 camPos = out.view.camPos;
    const Vector3 camFwd = cam.transform().Forward();
    for (MeshRenderer* r : renderers) {
        if (!r->Enabled() || r->mesh == MeshKind::None || !r->SharedMaterial()) continue;
        MeshDraw d;
        d.mesh = r->mesh;
        Vector3 scale = r->meshSize;
        if (r->mesh == MeshKind::Capsule) {
            // Capsules keep round caps: the mesh is made for the size's height-to-width ratio.
            const float dia = std::max(std::fabs(r->meshSize.x), std::fabs(r->meshSize.z));
            if (dia <= 0) continue;
            const float ratio = std::clamp(std::fabs(r->meshSize.y) / dia, 1.0f, 20.0f);
            d.capsuleRatio = int(std::lround(ratio * 20));
            scale.y = r->meshSize.y / (float(d.capsuleRatio) / 20.0f);
        }
        Matrix4 model = r->transform().LocalToWorld();
        model = glm::translate(model, r->meshOffset);
        model = glm::scale(model, scale);
        if (std::fabs(glm::determinant(glm::mat3(model))) < 1e-12f) continue;
        const Material& mat = *r->SharedMaterial();
        d.model = model;
        d.color = mat.color();
        d.unlit = mat.unlit;
        d.depth = glm::dot(Vector3(model[3]) - camPos, camFwd);
        if (mat.HasFloat(kOutlineWidth) && mat.GetFloat(kOutlineWidth) > 0) {
            d.outlineWidth = mat.GetFloat(kOutlineWidth) * kOutlineUnit;
            d.outlineColor = mat.HasColor(kOutlineColor) ? mat.GetColor(kOutlineColor) : Color(0, 0, 0, 1);
        }
        (mat.transparent ? out.transparent : out.opaque).push_back(d);
    }
    std::sort(out.transparent.begin(), out.transparent.end(),
              [](const MeshDraw& a, const MeshDraw& b) { return a.depth > b.depth; });
}

// A soft dark disc under every raised round opaque object (sphere, capsule, cone), at the
// height of the highest opaque box, plane or cylinder top below its foot. Those surfaces go
// into a grid over x/z first, so each object tries only the few in its own cell.
void DrawListBuilder::Scratch::ShadowDiscs(DrawList& out) {
    floors.clear();
    floorBoxes.clear();
    for (const MeshDraw& g : out.opaque) {
        if (g.mesh != MeshKind::Box && g.mesh != MeshKind::Plane && g.mesh != MeshKind::Cylinder) continue;
        // Axis-aligned extent of the (possibly rotated) unit box.
        const Vector3 c = Vector3(g.model[3]);
        const Vector3 ext =
            0.5f * (glm::abs(Vector3(g.model[0])) + glm::abs(Vector3(g.model[1])) + glm::abs(Vector3(g.model[2])));
        floors.push_back({c, ext});
        floorBoxes.push_back({c.x - ext.x, c.z - ext.z, c.x + ext.x, c.z + ext.z});
    }
    floorGrid.Build(floorBoxes);
    for (const MeshDraw& d : out.opaque) {
        if (d.mesh != MeshKind::Sphere && d.mesh != MeshKind::Capsule && d.mesh != MeshKind::Cone) continue;
        const Vector3 c = Vector3(d.model[3]);
        const float halfH = 0.5f * glm::length(Vector3(d.model[1]));
        const float radius = 0.5f * std::max(glm::length(Vector3(d.model[0])), glm::length(Vector3(d.model[2])));
        float floorY = -1e9f;
        for (uint32_t i : floorGrid.Near(c.x, c.z)) {
            const Floor& f = floors[i];
            const float topY = f.centre.y + f.extent.y;
            if (std::fabs(c.x - f.centre.x) > f.extent.x || std::fabs(c.z - f.centre.z) > f.extent.z) continue;
            if (topY <= c.y - halfH + 0.05f && topY > floorY) floorY = topY;
        }
        if (floorY < -1e8f) continue;
        // Smaller the higher the object is lifted off the surface.
        const float lift = c.y - halfH - floorY;
        out.shadows.push_back({Vector3(c.x, floorY + 0.01f, c.z), radius * 2.6f / (1.0f + lift * 0.6f)});
    }
}

// Trails: ribbons facing the camera, narrowing and fading to the tail.
void DrawListBuilder::Scratch::Trails(World& world, DrawList& out) {
    auto& v = out.ribbons;
    const double now = world.time().time;
    const Vector3 camPos = out.view.camPos;
    for (TrailRenderer* t : trails) {
        if (!t->Enabled()) continue;
        const auto& pts = t->Points();
        if (pts.size() < 2) continue;
        ++out.trails;
        auto emit = [&](const Vector3& p, const Vector3& side, float u, float vv, float a) {
            v.push_back({p + side, {u, vv}, Color(t->color.r, t->color.g, t->color.b, t->color.a * a)});
        };
        for (size_t i = 0; i + 1 < pts.size(); ++i) {
            const Vector3 p0 = pts[i].position, p1 = pts[i + 1].position;
            const Vector3 dir = p1 - p0;
            if (glm::dot(dir, dir) < 1e-12f) continue;
            auto sideAt = [&](const Vector3& p, double time, float& fade) {
                fade = t->time > 0 ? std::clamp(1.0f - float(now - time) / t->time, 0.0f, 1.0f) : 1.0f;
                const Vector3 s = glm::cross(dir, camPos - p);
                const float l = glm::length(s);
                return l > 1e-6f ? s / l * (0.5f * t->width * fade) : Vector3(0);
            };
            float f0, f1;
            const Vector3 s0 = sideAt(p0, pts[i].time, f0), s1 = sideAt(p1, pts[i + 1].time, f1);
            emit(p0, -s0, 0, 0, f0), emit(p1, -s1, 1, 0, f1), emit(p1, s1, 1, 1, f1);
            emit(p0, -s0, 0, 0, f0), emit(p1, s1, 1, 1, f1), emit(p0, s0, 0, 1, f0);
        }
    }
}

// Particles: billboards in world space, the ones left to see.
void DrawListBuilder::Scratch::Particles(DrawList& out) {
    for (ParticleSystem* ps : systems) {
        if (!ps->Enabled()) continue;
        for (const auto& p : ps->Particles()) {
            if (p.color.a <= 0 || p.size <= 0) continue;
            out.particles.push_back({p.position, p.size, p.color});
        }
    }
}

// Screen-space UI on top, in canvas and hierarchy order.
void DrawListBuilder::Scratch::Ui(World& world, const FontSet& fonts, UiDrawList& out) {
    out.screen = world.ScreenSize();
    UiPainter painter(out, fonts, text);
    auto visit = [&](SceneObject& o, const UIPlacement& at) {
        RectTransform* rt = o.GetComponent<RectTransform>();
        if (!rt || !rt->Enabled()) return;
        graphics.clear();
        o.GetComponents(graphics);
        if (graphics.empty()) return;
        // A subtree scaled to nothing (a hidden panel) draws nothing.
        if (at.scale.y <= 0) return;
        // Wholly clipped away: nothing to draw.
        if (at.clipped) {
            const Rect seen = at.clip.Intersect(at.Bounds());
            if (seen.width <= 0 || seen.height <= 0) return;
        }
        const Button* button = o.GetComponent<Button>();
        painter.Begin(at, button && button->IsHeld());
        for (const Graphic* g : graphics)
            if (g->Enabled()) g->Draw(painter);
    };
    // One reference captured: fits std::function's own storage, so no allocation per frame.
    UIInput::ForEachInDrawOrder(world, canvases, [&visit](SceneObject& o, const UIPlacement& at) { visit(o, at); });
}

}  // namespace engine
