/*
 * Toggles the menu's own object and passes button presses on to the game manager. A press does
 * nothing when the manager reference is empty, but deps itself must be set.
 */
#include "game/presentation/EndLevelMenuController.h"

#include "engine/SceneObject.h"
#include "game/core/Deps.h"
#include "game/core/GameManager.h"

namespace game {

void EndLevelMenuController::Show() { object().SetActive(true); }
void EndLevelMenuController::Hide() { object().SetActive(false); }

void EndLevelMenuController::LoadNextLevel() {
    if (GameManager* gm = deps->gm.get()) gm->LoadNextLevel();
}

void EndLevelMenuController::RestartLevel() {
    if (GameManager* gm = deps->gm.get()) gm->RestartLevel();
}

}  // namespace game
