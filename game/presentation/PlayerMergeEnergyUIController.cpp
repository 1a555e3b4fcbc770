/*
 * Pushes the saved energy into the inherited indicator at the first frame, and pushes nothing
 * without a save. Show and Hide only fire animator triggers.
 */
#include "game/presentation/PlayerMergeEnergyUIController.h"

#include "game/core/Deps.h"
#include "game/core/SaveFile.h"
#include "game/presentation/ShowHideTriggers.h"

namespace game {

void PlayerMergeEnergyUIController::OnFirstFrame() {
    if (deps && deps->save) SetCurrentEnergy(deps->save->energy);
}

void PlayerMergeEnergyUIController::Show() { ShowHideTriggers::Fire(animator.get(), true); }
void PlayerMergeEnergyUIController::Hide() { ShowHideTriggers::Fire(animator.get(), false); }

}  // namespace game
