#pragma once
// The menus panel of the UI root: the win menu and the lose menu. A loss shows the lose menu
// 1.5 s of game time after game end; the win menu comes from the enemy portal's destruction.
#include <memory>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "game/presentation/EndLevelMenuController.h"

namespace game {

class Deps;

class UIMenusController : public engine::Component {
public:
    std::shared_ptr<Deps> deps;
    engine::Ref<EndLevelMenuController> winMenuController;
    engine::Ref<EndLevelMenuController> loseMenuController;
    static constexpr float menuShowDelay = 1.5f;

    EndLevelMenuController* WinMenuController() const { return winMenuController.get(); }
    EndLevelMenuController* LoseMenuController() const { return loseMenuController.get(); }

    void OnFirstFrame() override;
    // Starts the lose menu's delay; nothing in the game calls it.
    void ShowLoseMenu();

    // "win", "lose" or "" for none, as reports name the menu on screen.
    const char* ShownMenu() const;

private:
    void OnGameEnd(bool isWin);
    engine::Routine ShowLoseMenuRoutine();
};

// The menus panel of the current scene, through the UI root.
UIMenusController* MenusPanel(const Deps& deps);

}  // namespace game
