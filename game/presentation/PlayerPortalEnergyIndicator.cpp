/*
 * Switches its own object on and off; the energy handling is inherited unchanged.
 */
#include "game/presentation/PlayerPortalEnergyIndicator.h"

#include "engine/SceneObject.h"

namespace game {

void PlayerPortalEnergyIndicator::Show() { object().SetActive(true); }
void PlayerPortalEnergyIndicator::Hide() { object().SetActive(false); }

}  // namespace game
