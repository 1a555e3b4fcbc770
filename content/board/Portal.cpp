/*
 * Assembles the player's portal under the level root from the kPlayerPortal table: an arch, a tap
 * box, a throw point, a spark system and an anchor for the indicator. BuildPortal creates the
 * objects first, then stores raw pointers to them in the level's playerPortalSettings, so they
 * must live as long as the level uses them. PortalArchLook closes the arch when the camera reports
 * battle mode. FillPortalAssets separately sets a throw's curve, duration and height range.
 */
#include "content/board/Board.h"

#include "content/Layers.h"
#include "content/MeshParts.h"
#include "content/board/PortalLook.h"
#include "content/presentation/ParticleLook.h"
#include "content/ui/Ui.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/animation/Animator.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "game/battle/LevelController.h"
#include "game/board/PortalController.h"
#include "game/core/Deps.h"
#include "game/core/GameSettings.h"
#include "game/presentation/CameraController.h"
#include "game/presentation/PlayerPortalParticlesSpawner.h"
#include "game/presentation/ShowHideTriggers.h"

namespace content {

namespace {

// The arch closes when the camera takes the battle view: the fighters march out past it and
// the battle cameras look over it, so standing it would hide the front of the fight.
class PortalArchLook : public engine::Component {
public:
    std::shared_ptr<game::Deps> deps;
    engine::Ref<engine::Animator> animator;

    void OnFirstFrame() override {
        // deps is read at the first frame, not while building, so its camera controller may be
        // filled in after BuildPortal has run. Without deps or a controller nothing subscribes and
        // the arch is never closed from here.
        if (game::CameraController* cam = deps ? deps->camController.get() : nullptr)
            cam->OnBattleModeActivated.Add(this, &PortalArchLook::Close);
    }
    void Close() { game::ShowHideTriggers::Fire(animator.get(), false); }
};

}  // namespace

void BuildPortal(SceneObject& levelRoot, game::LevelController& level, const std::shared_ptr<game::Deps>& deps) {
    SceneObject& p = levelRoot.world().CreateObject("Portal", &levelRoot);
    const PlayerPortalLook& look = kPlayerPortal;
    p.transform().SetLocalPosition({0, 0, look.z});
    p.SetLayer(LayerIndex(Layer::BoardTarget));
    // Meshes and animator share a child of their own, apart from the collider, throw point, sparks
    // and anchor, so closing concerns the arch alone.
    SceneObject& arch = levelRoot.world().CreateObject("Arch", &p);
    for (const PartRow& part : look.arch) Part(arch, part);
    auto& closing = arch.AddComponent<PortalArchLook>();
    closing.deps = deps;
    closing.animator = &arch.AddComponent<engine::Animator>();
    closing.animator->SetController(ShowHideAnimation(true));
    // The tap box covers the whole arch: 2.6 high around a centre at 1.3, it spans 0 to 2.6, just
    // over the lintel's top at 2.35 + 0.175 = 2.525.
    auto& col = p.AddComponent<engine::BoxCollider>();
    col.size = look.targetSize;
    col.center = look.targetCentre;
    auto& portal = p.AddComponent<game::PortalController>();
    portal.deps = deps;

    SceneObject& throwPoint = levelRoot.world().CreateObject("ThrowPoint", &p);
    throwPoint.transform().SetLocalPosition(look.throwPoint);
    throwPoint.transform().SetLocalRotation(engine::math::Euler(0, 180, 0));  // pieces face the camera

    engine::ParticleSystem& ps = AddParticles(p, "Particles", look.particlesPos, particle_looks::kPortalSparks);

    SceneObject& ui = levelRoot.world().CreateObject("UIAnchor", &p);
    ui.transform().SetLocalPosition(look.uiAnchor);

    level.playerPortalSettings.col = &col;
    level.playerPortalSettings.throwPoint = &throwPoint.transform();
    auto& spawner = ps.object().AddComponent<game::PlayerPortalParticlesSpawner>();
    spawner.spawnParticles = &ps;
    level.playerPortalSettings.particlesSpawner = &spawner;
    level.playerPortalSettings.playerPortalUIPosition = &ui.transform();
}

void FillPortalAssets(game::GameSettings& s) {
    // Start height, top, cell height: the first three keys' values are rewritten per throw.
    s.throwSettings.yCurve = engine::AnimationCurve({{0, 1.2f, 0, 3.5f}, {0.45f, 2.5f, 0, 0}, {1, 0, -4.5f, 0}});
    s.throwSettings.moveTime = 0.55f;
    // The curve's initial top of 2.5 lies inside this range.
    s.throwSettings.yHighPoint = {2.0f, 3.2f};
}

}  // namespace content
