/*
 * Moves the level between virtual cameras by disabling the one the brain reports as live and
 * enabling the next. Events held in deps drive most switches, while the public setters serve other
 * callers. OnCreate has to run before the first switch, since it registers by name the calls that
 * the switches later schedule.
 */
#include "game/presentation/CameraController.h"

#include "engine/World.h"
#include "game/core/Deps.h"
#include "game/core/GameSettings.h"

namespace game {

namespace {
// Divides each frame's deltaTime in the fade, so it must stay above zero.
constexpr float kGroupFadeSeconds = 0.3f;
constexpr float kActiveBattleBlendSeconds = 1.0f;
constexpr float kFightBeginShake = 1.0f;
}  // namespace

void CameraController::OnCreate() {
    cam_ = world().MainCamera();
    deps->camController = this;
    deps->onFightBegin.Add(this, &CameraController::SetActiveBattleCamera);
    // The names here must match the strings given to CallLater exactly, as the name is the only
    // link between a switch and its delayed event.
    RegisterCall("InvokeOnMergeModeActivatedEvent", [this] { InvokeOnMergeModeActivatedEvent(); });
    RegisterCall("InvokeOnEnemyPortalDestructionModeActivatedEvent",
                 [this] { InvokeOnEnemyPortalDestructionModeActivatedEvent(); });
    RegisterCall("InvokeOnEnemyPortalEnergyTransferModeActivatedEvent",
                 [this] { InvokeOnEnemyPortalEnergyTransferModeActivatedEvent(); });
}

void CameraController::OnFirstFrame() {
    ConnectEvents();
    // The opening switch takes the ordinary path, so the merge event comes after the
    // battle-to-merge duration here too, although no battle came before.
    SetCameraToMergeMode();
}

void CameraController::ConnectEvents() {
    deps->onStartPressed.Add(this, &CameraController::SetCameraToBattleMode);
    deps->onFightBegin.Add(this, &CameraController::ShakeAtFightBegin);
    deps->onGameEnd.Add(this, &CameraController::OnGameEnd);
}

void CameraController::SetBlendStyle(engine::BlendStyle style) {
    if (auto* brain = mainCameraBrain.get()) brain->defaultBlend.style = style;
}

void CameraController::SetBlendTime(float seconds) {
    if (auto* brain = mainCameraBrain.get()) brain->defaultBlend.time = seconds;
}

void CameraController::SetCamera(engine::VirtualCamera* newCamera) {
    // The live camera goes off before the new one comes on. When both are the same camera it
    // therefore ends enabled; the reverse order would leave it off.
    if (auto* brain = mainCameraBrain.get())
        if (engine::VirtualCamera* live = brain->LiveCamera()) live->SetEnabled(false);
    if (newCamera) newCamera->SetEnabled(true);
}

void CameraController::Switch(engine::VirtualCamera* newCamera, Mode mode, float blendTime) {
    SetBlendTime(blendTime);
    SetCamera(newCamera);
    mode_ = mode;
}

void CameraController::SetCameraToMergeMode() {
    // Restores the authored style, because the active battle switch leaves EaseIn on the brain.
    // The other switches set no style and blend with whichever was written last.
    SetBlendStyle(blendStyle);
    Switch(mergeCamera.get(), Mode::merge, deps->settings->battleToMergeCameraTransitionDuration);
    CallLater("InvokeOnMergeModeActivatedEvent", deps->settings->battleToMergeCameraTransitionDuration);
}

void CameraController::SetCameraToBattleMode() {
    Switch(battleCamera.get(), Mode::battle, deps->settings->mergeToBattleCameraTransitionDuration);
    OnBattleModeActivated.Raise();
}

// Raises no mode event. The EaseIn written here stays in force for later switches, such as the one
// to the portal destruction camera after a win.
void CameraController::SetActiveBattleCamera() {
    SetBlendStyle(engine::BlendStyle::EaseIn);
    Switch(activeBattleCamera.get(), Mode::activeBattle, kActiveBattleBlendSeconds);
}

void CameraController::SetCameraToEnemyPortalDestructionMode() {
    Switch(enemyPortalDestructionCamera.get(), Mode::enemyPortalDestruction,
           deps->settings->enemyPortalDestructionCameraTransitionDuration);
    CallLater("InvokeOnEnemyPortalDestructionModeActivatedEvent",
              deps->settings->enemyPortalDestructionCameraTransitionDuration);
}

void CameraController::SetCameraToEnemyPortalEnergyTransferMode() {
    Switch(enemyPortalEnergyTransferCamera.get(), Mode::enemyPortalEnergyTransfer,
           deps->settings->enemyPortalEnergyTransferCameraTransitionDuration);
    CallLater("InvokeOnEnemyPortalEnergyTransferModeActivatedEvent",
              deps->settings->enemyPortalEnergyTransferCameraTransitionDuration);
}

// A loss keeps the camera that is live at that moment.
void CameraController::OnGameEnd(bool win) {
    if (win) SetCameraToEnemyPortalDestructionMode();
}

void CameraController::ShakeAtFightBegin() {
    if (auto* source = impulse.get()) source->GenerateImpulse(kFightBeginShake);
}

void CameraController::ShakeCamera(float force) {
    if (auto* source = impulse.get()) source->GenerateImpulse(force);
}

void CameraController::ReserveShakes(int count) {
    if (auto* source = impulse.get()) source->Reserve(count);
}

// FindMember gives a negative index for a transform outside the group, which keeps a fighter from
// being added twice.
void CameraController::AddToGroup(engine::Transform& t, float weight) {
    engine::TargetGroup* g = group.get();
    if (!g || g->FindMember(&t) >= 0) return;
    g->AddMember(t, weight, 0);
}

void CameraController::RemoveFromGroup(engine::Transform& t) {
    engine::TargetGroup* g = group.get();
    if (!g) return;
    const int i = g->FindMember(&t);
    if (i < 0) return;
    StartRoutine(_RemoveFromGroup(i));
}

// Fades by index, which stays right because a faded member is kept in the list and so the others
// do not shift. With frames of 0.15 s, progress goes 0.5, 1 and the weight 0.5, 0.
engine::Routine CameraController::_RemoveFromGroup(int i) {
    float progress = 0;
    while (progress < 1) {
        progress += world().time().deltaTime / kGroupFadeSeconds;
        // Fetched again on each step, since the group may have gone or its list shrunk while the
        // routine waited for the next frame.
        engine::TargetGroup* g = group.get();
        if (!g || i >= static_cast<int>(g->members.size())) co_return;
        g->members[static_cast<size_t>(i)].weight = engine::math::Lerp(1.0f, 0.0f, progress);
        co_await engine::NextFrame{};
    }
}

const char* CameraController::ModeName(Mode m) {
    switch (m) {
        case Mode::none: return "none";
        case Mode::merge: return "merge";
        case Mode::battle: return "battle";
        case Mode::activeBattle: return "activeBattle";
        case Mode::enemyPortalDestruction: return "enemyPortalDestruction";
        case Mode::enemyPortalEnergyTransfer: return "enemyPortalEnergyTransfer";
    }
    // Reached only by a value outside the enumerators; the switch has no default, yet a name is
    // still returned.
    return "none";
}

}  // namespace game
