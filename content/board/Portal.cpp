#include "content/board/Board.h"

#include "content/Layers.h"
#include "content/MeshParts.h"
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

constexpr float kPortalZ = 4.9f;

// The arch closes when the camera takes the battle view: the fighters march out past it and
// the battle cameras look over it, so standing it would hide the front of the fight.
class PortalArchLook : public engine::Component {
public:
    std::shared_ptr<game::Deps> deps;
    engine::Ref<engine::Animator> animator;

    void OnFirstFrame() override {
        if (game::CameraController* cam = deps ? deps->camController.get() : nullptr)
            cam->OnBattleModeActivated.Add(this, &PortalArchLook::Close);
    }
    void Close() { game::ShowHideTriggers::Fire(animator.get(), false); }
};

}  // namespace

void BuildPortal(SceneObject& levelRoot, game::LevelController& level, const std::shared_ptr<game::Deps>& deps) {
    SceneObject& p = levelRoot.world().CreateObject("Portal", &levelRoot);
    p.transform().SetLocalPosition({0, 0, kPortalZ});
    p.SetLayer(LayerIndex(Layer::BoardTarget));
    SceneObject& arch = levelRoot.world().CreateObject("Arch", &p);
    MaterialRef stone = Mat("portal stone", {0.38f, 0.34f, 0.46f});
    Part(arch, "PillarL", MeshKind::Box, {-1.05f, 1.1f, 0}, {0.4f, 2.2f, 0.5f}, stone);
    Part(arch, "PillarR", MeshKind::Box, {1.05f, 1.1f, 0}, {0.4f, 2.2f, 0.5f}, stone);
    Part(arch, "Lintel", MeshKind::Box, {0, 2.35f, 0}, {2.6f, 0.35f, 0.55f}, stone);
    Part(arch, "Vortex", MeshKind::Cylinder, {0, 1.15f, 0.02f}, {1.7f, 0.06f, 2.0f},
         Mat("portal vortex", {0.55f, 0.25f, 0.95f}), engine::math::Euler(90, 0, 0));
    auto& look = arch.AddComponent<PortalArchLook>();
    look.deps = deps;
    look.animator = &arch.AddComponent<engine::Animator>();
    look.animator->SetController(ShowHideAnimation(true));
    auto& col = p.AddComponent<engine::BoxCollider>();
    col.size = {2.6f, 2.6f, 0.7f};
    col.center = {0, 1.3f, 0};
    auto& portal = p.AddComponent<game::PortalController>();
    portal.deps = deps;

    SceneObject& throwPoint = levelRoot.world().CreateObject("ThrowPoint", &p);
    throwPoint.transform().SetLocalPosition({0, 1.2f, -0.45f});
    throwPoint.transform().SetLocalRotation(engine::math::Euler(0, 180, 0));  // pieces face the camera

    SceneObject& fx = levelRoot.world().CreateObject("Particles", &p);
    fx.transform().SetLocalPosition({0, 1.15f, -0.2f});
    auto& ps = fx.AddComponent<engine::ParticleSystem>();
    ps.duration = 0.5f;
    ps.burstCount = 24;
    ps.emissionRate = 30;
    ps.startLifetime = {0.4f, 0.8f};
    ps.startSpeed = {1.5f, 3.0f};
    ps.startSize = {0.12f, 0.25f};
    ps.startColor = {0.75f, 0.45f, 1.0f, 1};
    ps.endColor = {0.4f, 0.2f, 1.0f, 0};
    ps.direction = {0, 0.3f, -1};
    ps.spread = 0.7f;
    ps.shapeRadius = 0.5f;
    ps.gravityModifier = 0.2f;

    SceneObject& ui = levelRoot.world().CreateObject("UIAnchor", &p);
    ui.transform().SetLocalPosition({0, 3.0f, 0});

    level.playerPortalSettings.col = &col;
    level.playerPortalSettings.throwPoint = &throwPoint.transform();
    auto& spawner = fx.AddComponent<game::PlayerPortalParticlesSpawner>();
    spawner.spawnParticles = &ps;
    level.playerPortalSettings.particlesSpawner = &spawner;
    level.playerPortalSettings.playerPortalUIPosition = &ui.transform();
}

void FillPortalAssets(game::GameSettings& s) {
    // Start height, top, cell height: the first three keys' values are rewritten per throw.
    s.throwSettings.yCurve = engine::AnimationCurve({{0, 1.2f, 0, 3.5f}, {0.45f, 2.5f, 0, 0}, {1, 0, -4.5f, 0}});
    s.throwSettings.moveTime = 0.55f;
    s.throwSettings.yHighPoint = {2.0f, 3.2f};
}

}  // namespace content
