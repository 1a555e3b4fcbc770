#pragma once
// A camera rig on its own: a main camera with a brain, the controller with five virtual
// cameras at distinct poses, a target group and an impulse source, and a context with
// settings. Frames are a quarter second so timers land on exact frames.
#include <gtest/gtest.h>

#include <memory>

#include "engine/Camera.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/ImpulseSource.h"
#include "engine/camera/TargetGroup.h"
#include "engine/camera/VirtualCamera.h"
#include "game/core/Deps.h"
#include "game/core/GameSettings.h"
#include "game/presentation/CameraController.h"
#include "support/TestSupport.h"

namespace presentation_test {

constexpr float kFrame = 0.25f;

class CameraRigTest : public ::testing::Test {
public:
    engine::World world;
    std::shared_ptr<game::Deps> deps = std::make_shared<game::Deps>();
    engine::CameraBrain* brain = nullptr;
    game::CameraController* cc = nullptr;
    engine::VirtualCamera* cams[5] = {};

    // Counts of each mode event raised so far: merge, battle, destruction, energy transfer.
    int raised[4] = {};

    CameraRigTest() {
        deps->settings = std::make_shared<game::GameSettings>();
        auto& s = *deps->settings;
        s.battleToMergeCameraTransitionDuration = 1.0f;
        s.mergeToBattleCameraTransitionDuration = 1.5f;
        s.enemyPortalDestructionCameraTransitionDuration = 0.5f;
        s.enemyPortalEnergyTransferCameraTransitionDuration = 0.75f;
    }

    // Builds the rig; the controller's first frame runs in the first Step.
    void Build() {
        engine::World::Batch batch(world);
        engine::SceneObject& main = world.CreateObject("Main Camera");
        main.AddComponent<engine::Camera>();
        brain = &main.AddComponent<engine::CameraBrain>();
        engine::SceneObject& rig = world.CreateObject("CameraController");
        auto& group = world.CreateObject("Group", &rig).AddComponent<engine::TargetGroup>();
        auto& impulse = rig.AddComponent<engine::ImpulseSource>();
        for (int i = 0; i < 5; ++i) {
            engine::SceneObject& o = world.CreateObject("Cam" + std::to_string(i), &rig);
            o.transform().SetPosition({float(i) * 10, 5, 0});
            cams[i] = &o.AddComponent<engine::VirtualCamera>();
            cams[i]->SetEnabled(false);
        }
        cc = &rig.AddComponent<game::CameraController>();
        cc->deps = deps;
        cc->group = &group;
        cc->impulse = &impulse;
        cc->mainCameraBrain = brain;
        cc->mergeCamera = cams[0];
        cc->battleCamera = cams[1];
        cc->activeBattleCamera = cams[2];
        cc->enemyPortalDestructionCamera = cams[3];
        cc->enemyPortalEnergyTransferCamera = cams[4];
        cc->blendStyle = engine::BlendStyle::Linear;
        cc->OnMergeModeActivated.Add(engine::HandlerId::Tagged(this, 0), [this] { ++raised[0]; });
        cc->OnBattleModeActivated.Add(engine::HandlerId::Tagged(this, 1), [this] { ++raised[1]; });
        cc->OnEnemyPortalDestructionModeActivated.Add(engine::HandlerId::Tagged(this, 2), [this] { ++raised[2]; });
        cc->OnEnemyPortalEnergyTransferModeActivated.Add(engine::HandlerId::Tagged(this, 3), [this] { ++raised[3]; });
    }

    void Step(int n = 1) { testing_support::StepFrames(world, n, kFrame); }
    engine::Vector3 Shown() const { return world.MainCamera()->transform().Position(); }
};

}  // namespace presentation_test
