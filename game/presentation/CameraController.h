#pragma once
// The camera modes of a level: five virtual cameras (merge, battle, active battle, enemy
// portal destruction, energy transfer) switched as the level moves through its phases, the
// weighted group of fighters the battle is framed on, and the camera shake. Every switch
// writes the brain's default blend first; the mode events tell scene data a mode is reached
// (battle at once, the others by delayed calls after their blend times, never cancelled).
#include <memory>

#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Transform.h"
#include "engine/camera/CameraBlend.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/ImpulseSource.h"
#include "engine/camera/TargetGroup.h"
#include "engine/camera/VirtualCamera.h"

namespace game {

class Deps;

class CameraController : public engine::Component {
public:
    enum class Mode { none, merge, battle, activeBattle, enemyPortalDestruction, enemyPortalEnergyTransfer };

    std::shared_ptr<Deps> deps;
    engine::Ref<engine::TargetGroup> group;
    engine::Ref<engine::ImpulseSource> impulse;
    engine::Event<> OnMergeModeActivated;
    engine::Event<> OnBattleModeActivated;
    engine::Event<> OnEnemyPortalDestructionModeActivated;
    engine::Event<> OnEnemyPortalEnergyTransferModeActivated;
    engine::Ref<engine::CameraBrain> mainCameraBrain;
    engine::Ref<engine::VirtualCamera> mergeCamera;
    engine::Ref<engine::VirtualCamera> battleCamera;
    engine::Ref<engine::VirtualCamera> activeBattleCamera;
    engine::Ref<engine::VirtualCamera> enemyPortalDestructionCamera;
    engine::Ref<engine::VirtualCamera> enemyPortalEnergyTransferCamera;
    engine::BlendStyle blendStyle = engine::BlendStyle::EaseInOut;

    // The scene's main camera, taken at creation.
    engine::Camera* cam() const { return cam_.get(); }

    void OnCreate() override;
    void OnFirstFrame() override;

    void SetCameraToMergeMode();
    void SetCameraToBattleMode();
    void SetCameraToEnemyPortalDestructionMode();
    void SetCameraToEnemyPortalEnergyTransferMode();
    void ShakeCamera(float force);
    // Room for `count` shakes running at once.
    void ReserveShakes(int count);
    // Joins with radius 0, unless already a member (its weight then stays).
    void AddToGroup(engine::Transform& t, float weight);
    // Fades a member's weight from 1 to 0 over 0.3 s of game time; the member stays.
    void RemoveFromGroup(engine::Transform& t);

    // For scene data; nothing in the game calls these.
    void SetBlendStyle(engine::BlendStyle style);
    void SetBlendTime(float seconds);
    void InvokeOnBattleModeActivatedEvent() { OnBattleModeActivated.Raise(); }

    // The last mode switched to, and its name for reports ("merge", "battle", ...).
    Mode CurrentMode() const { return mode_; }
    static const char* ModeName(Mode m);

private:
    void SetCamera(engine::VirtualCamera* newCamera);
    // Writes the blend time, switches and records the mode.
    void Switch(engine::VirtualCamera* newCamera, Mode mode, float blendTime);
    void SetActiveBattleCamera();
    void ShakeAtFightBegin();
    void ConnectEvents();
    void OnGameEnd(bool win);
    engine::Routine _RemoveFromGroup(int i);
    void InvokeOnMergeModeActivatedEvent() { OnMergeModeActivated.Raise(); }
    void InvokeOnEnemyPortalDestructionModeActivatedEvent() { OnEnemyPortalDestructionModeActivated.Raise(); }
    void InvokeOnEnemyPortalEnergyTransferModeActivatedEvent() { OnEnemyPortalEnergyTransferModeActivated.Raise(); }

    engine::Ref<engine::Camera> cam_;
    Mode mode_ = Mode::none;
};

}  // namespace game
