/*
 * Registers this UI root in the shared context, replacing any earlier one.
 */
#include "game/presentation/UIController.h"

#include "game/core/Deps.h"

namespace game {

void UIController::OnCreate() {
    if (deps) deps->uiController = this;
}

}  // namespace game
