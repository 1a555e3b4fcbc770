/*
 * Runs the enemy portal's destruction as one timed routine, started by the camera's event. Each
 * co_await suspends it and the code below resumes after the wait, so the steps keep their order
 * without any state fields. A particle system, camera or menu that is not set is skipped, while
 * the fixed waits still run.
 */
#include "game/presentation/PortalDestructionEffectController.h"

#include "engine/SceneObject.h"
#include "game/core/Deps.h"
#include "game/presentation/CameraController.h"
#include "game/presentation/EndLevelMenuController.h"
#include "game/presentation/UIMenusController.h"

namespace game {

namespace {
constexpr float kBlastShake = 3;
constexpr float kAfterBlastSeconds = 1.0f;
constexpr float kTransferLeadSeconds = 1.5f;
constexpr float kAfterEnergySeconds = 2.0f;
}  // namespace

void PortalDestructionEffectController::OnFirstFrame() {
    if (CameraController* cc = deps->camController.get())
        cc->OnEnemyPortalDestructionModeActivated.Add(this, &PortalDestructionEffectController::Destroy);
}

void PortalDestructionEffectController::Destroy() { StartTimedRoutine(DestroyRoutine()); }

// With a 2 s burst and a 3 s energy effect, the blast comes at 2 s, the transfer view at 3 s, the
// energy effect at 4.5 s and the win menu at 9.5 s.
engine::Routine PortalDestructionEffectController::DestroyRoutine() {
    float wait = 0;
    if (auto* ps = destructionParticles.get()) {
        ps->Play();
        wait = ps->duration;
    }
    co_await engine::WaitSeconds{wait};

    // No wait separates these two calls, so the intact portal gives way to its pieces in a single
    // step.
    HideNormalPortal();
    AddExplosionForceToPieces();
    if (CameraController* cc = deps->camController.get()) cc->ShakeCamera(kBlastShake);
    co_await engine::WaitSeconds{kAfterBlastSeconds};

    if (CameraController* cc = deps->camController.get()) cc->SetCameraToEnemyPortalEnergyTransferMode();
    co_await engine::WaitSeconds{kTransferLeadSeconds};

    // Cleared so that the burst's duration is not waited a second time when there are no energy
    // particles.
    wait = 0;
    if (auto* ps = energyParticles.get()) {
        ps->Play();
        wait = ps->duration;
    }
    co_await engine::WaitSeconds{wait + kAfterEnergySeconds};

    if (UIMenusController* menus = MenusPanel(*deps))
        if (EndLevelMenuController* win = menus->WinMenuController()) win->Show();
}

void PortalDestructionEffectController::HideNormalPortal() {
    if (auto* r = portalRenderer.get()) r->SetEnabled(false);
    if (auto* r = portalPlaneRenderer.get()) r->SetEnabled(false);
    for (auto& part : portalPartRenderers)
        if (auto* r = part.get()) r->SetEnabled(false);
    if (auto* ps = portalWaveParticles.get()) ps->Stop();
}

void PortalDestructionEffectController::AddExplosionForceToPieces() {
    if (auto* parent = piecesParent.get()) parent->SetActive(true);
    // Without an explosion point the blast is centred on this component's own object.
    const engine::Vector3 centre = explosionPoint ? explosionPoint->Position() : transform().Position();
    for (auto& piece : pieces)
        if (auto* body = piece.get()) body->AddExplosionForce(explosionForce, centre, explosionRadius);
}

}  // namespace game
