/*
 * Turns a release over the start control into the switch from merging to fighting.
 */
#include "game/board/PlayButton.h"

#include "engine/Assert.h"
#include "game/board/PortalController.h"
#include "game/core/Deps.h"
#include "game/battle/LevelController.h"
#include "game/core/StaticSettings.h"

namespace game {

void PlayButton::OnFirstFrame() {
    if (LevelController* l = level.get(); l && l->deps) l->deps->pointerUp.Add(col.get(), this);
}

void PlayButton::OnPointerUp() {
    LevelController* l = level.get();
    if (!ENGINE_VERIFY(l && l->deps, "start control without its level")) return;
    PortalController* portal = l->deps->portal.get();
    // Restored and merged unit pieces count too, since both come from GetNewObject.
    if (!portal || portal->unitsSpawned() < 1) return;
    if (engine::Collider* c = col.get()) c->SetEnabled(false);
    if (engine::Animator* a = anim.get()) a->SetTrigger(StaticSettings::start);
    // Set before the event is raised, so listeners already see the fight state.
    StaticSettings::state = GameState::fight;
    l->deps->onStartPressed.Raise();
}

}  // namespace game
