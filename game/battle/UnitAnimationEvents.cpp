/*
 * Passes one named animation event on to the weapon held at that moment, found by its interface
 * rather than its class, and ignores other names.
 */
#include "game/battle/UnitAnimationEvents.h"

#include "game/battle/BaseFighter.h"
#include "game/battle/BaseWeapon.h"
#include "game/battle/IHammerDownEvent.h"

namespace game {

void UnitAnimationEvents::OnAnimationEvent(const std::string& name) {
    if (name == "OnHammerDown") OnHammerDown();
}

void UnitAnimationEvents::OnHammerDown() {
    BaseFighter* f = fighter.get();
    if (!f) return;
    if (auto* hammer = dynamic_cast<IHammerDownEvent*>(f->currentWeapon().get())) hammer->OnHammerDown();
}

}  // namespace game
