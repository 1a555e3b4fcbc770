#pragma once
// One end-of-level menu (the win menu or the lose menu): shown and hidden by its own active
// flag, with the targets of its buttons.
#include <memory>

#include "engine/Component.h"
#include "game/presentation/IShowableUI.h"

namespace game {

class Deps;

class EndLevelMenuController : public engine::Component, public IShowableUI {
public:
    std::shared_ptr<Deps> deps;

    void Show() override;
    void Hide() override;

    // Button targets: both write the save and reload the scene.
    void LoadNextLevel();
    void RestartLevel();
};

}  // namespace game
