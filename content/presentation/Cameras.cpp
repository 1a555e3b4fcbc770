#include "content/presentation/Presentation.h"

#include "engine/Transform.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/ImpulseSource.h"
#include "engine/camera/TargetGroup.h"
#include "engine/camera/VirtualCamera.h"
#include "game/presentation/CameraController.h"

namespace content {

namespace {

using engine::VirtualCamera;

// Virtual cameras start disabled: the controller enables the merge camera at its first frame
// and the brain cuts to the first camera it ever shows.
VirtualCamera& MakeCamera(engine::SceneObject& rig, const char* name, engine::Vector3 pos, engine::Vector3 lookAt,
                          float fov) {
    engine::SceneObject& o = rig.world().CreateObject(name, &rig);
    o.transform().SetPosition(pos);
    o.transform().LookAt(lookAt);
    auto& cam = o.AddComponent<VirtualCamera>();
    cam.fieldOfView = fov;
    cam.SetEnabled(false);
    return cam;
}

}  // namespace

void BuildCameraRig(engine::World& w, engine::SceneObject& mainCamera, const std::shared_ptr<game::Deps>& deps) {
    auto& brain = mainCamera.AddComponent<engine::CameraBrain>();
    brain.defaultBlend = {engine::BlendStyle::EaseInOut, 1.0f, {}};

    engine::SceneObject& rig = w.CreateObject("CameraController");
    engine::SceneObject& groupObject = w.CreateObject("TargetGroup", &rig);
    auto& group = groupObject.AddComponent<engine::TargetGroup>();
    groupObject.transform().SetPosition({0, 0, 2});
    auto& impulse = rig.AddComponent<engine::ImpulseSource>();
    impulse.positionAmplitude = 0.12f;
    impulse.rotationAmplitude = 0.5f;
    impulse.frequency = 11;
    impulse.duration = 0.5f;

    // Portrait screen: the board fills the width from above and behind the start control.
    VirtualCamera& merge = MakeCamera(rig, "MergeCamera", {0, 10.2f, -6.6f}, {0, 0, 0.55f}, 60);
    // Higher and further back, so the fighters on the board and the arriving island both show.
    VirtualCamera& battle = MakeCamera(rig, "BattleCamera", {0, 17, -9}, {0, 0, 9}, 58);
    // Frames the weighted group at a fixed angle, easing after it as the fight moves. On a
    // portrait screen the width holds the fight: a fighter stays within 70% of the half width
    // from the middle (an enemy, of lighter weight, within 88%), so its sword shows too; the
    // fighters still on the board stay above the weapon cards' strip.
    VirtualCamera& active = MakeCamera(rig, "ActiveBattleCamera", {0, 17, -9}, {0, 0, 9}, 55);
    active.body = VirtualCamera::Body::FrameGroup;
    active.group = &group;
    active.groupFraming = 0.7f;
    active.minDistance = 12;
    active.maxDistance = 30;
    active.damping = 0.45f;
    // Three quarters from the front-left of the enemy portal, then a wider view over it.
    VirtualCamera& destruction = MakeCamera(rig, "EnemyPortalDestructionCamera", {5, 6, 12}, {0, 1.5f, 22}, 55);
    destruction.body = VirtualCamera::Body::Follow;
    destruction.aim = VirtualCamera::Aim::LookAt;
    destruction.targetPath = "Level/EnemyIsland/EnemyPortal";
    destruction.followOffset = {-4.5f, 5.5f, -9};
    destruction.targetOffset = {0, 1.6f, 0};
    // Low over the board towards the island, so the energy flows from the portal's place to the player.
    VirtualCamera& transfer = MakeCamera(rig, "EnemyPortalEnergyTransferCamera", {0, 7, 0}, {0, 1, 11}, 55);
    transfer.body = VirtualCamera::Body::Follow;
    transfer.aim = VirtualCamera::Aim::LookAt;
    transfer.targetPath = "Level/EnemyIsland/EnemyPortal";
    transfer.followOffset = {0, 7, -10};
    transfer.targetOffset = {0, 0.8f, 0};

    auto& controller = rig.AddComponent<game::CameraController>();
    controller.deps = deps;
    controller.group = &group;
    controller.impulse = &impulse;
    controller.mainCameraBrain = &brain;
    controller.mergeCamera = &merge;
    controller.battleCamera = &battle;
    controller.activeBattleCamera = &active;
    controller.enemyPortalDestructionCamera = &destruction;
    controller.enemyPortalEnergyTransferCamera = &transfer;
    controller.blendStyle = engine::BlendStyle::EaseInOut;
}

}  // namespace content
