/*
 * Hands its animator to the shared trigger helper, with true to show and false to hide.
 */
#include "game/presentation/HUDBackground.h"

#include "game/presentation/ShowHideTriggers.h"

namespace game {

void HUDBackground::Show() { ShowHideTriggers::Fire(animator.get(), true); }
void HUDBackground::Hide() { ShowHideTriggers::Fire(animator.get(), false); }

}  // namespace game
