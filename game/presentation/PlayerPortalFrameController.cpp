/*
 * Show and Hide hand the frame's animator to the shared trigger helper, true meaning show.
 */
#include "game/presentation/PlayerPortalFrameController.h"

#include "game/presentation/ShowHideTriggers.h"

namespace game {

void PlayerPortalFrameController::Show() { ShowHideTriggers::Fire(animator.get(), true); }
void PlayerPortalFrameController::Hide() { ShowHideTriggers::Fire(animator.get(), false); }

}  // namespace game
