#pragma once
// The units panel: the parent of every star badge, shown and hidden by its own active flag.
#include "engine/Component.h"
#include "engine/SceneObject.h"
#include "game/presentation/IShowableUI.h"

namespace game {

class PlayerUnitsUIController : public engine::Component, public IShowableUI {
public:
    void Show() override { object().SetActive(true); }
    void Hide() override { object().SetActive(false); }
};

}  // namespace game
