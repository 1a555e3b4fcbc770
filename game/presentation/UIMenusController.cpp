/*
 * Starts the delayed lose menu when the game ends in a loss, and gives other code its way to the
 * menus; a win starts nothing here.
 */
#include "game/presentation/UIMenusController.h"

#include "engine/SceneObject.h"
#include "game/core/Deps.h"
#include "game/presentation/UIController.h"

namespace game {

UIMenusController* MenusPanel(const Deps& deps) {
    UIController* ui = deps.uiController.get();
    // Null without a registered UI root or without a menus panel on it, so callers have to check.
    return ui ? ui->Menus.get() : nullptr;
}

void UIMenusController::OnFirstFrame() { deps->onGameEnd.Add(this, &UIMenusController::OnGameEnd); }

void UIMenusController::OnGameEnd(bool isWin) {
    if (!isWin) StartTimedRoutine(ShowLoseMenuRoutine());
}

void UIMenusController::ShowLoseMenu() { StartTimedRoutine(ShowLoseMenuRoutine()); }

engine::Routine UIMenusController::ShowLoseMenuRoutine() {
    co_await engine::WaitSeconds{menuShowDelay};
    if (EndLevelMenuController* menu = loseMenuController.get()) menu->Show();
}

const char* UIMenusController::ShownMenu() const {
    auto shown = [](const engine::Ref<EndLevelMenuController>& m) { return m && m->object().ActiveInHierarchy(); };
    // A menu that is active itself but sits under an inactive parent does not count as shown. If
    // both menus are up, the win menu is the one named.
    if (shown(winMenuController)) return "win";
    if (shown(loseMenuController)) return "lose";
    return "";
}

}  // namespace game
