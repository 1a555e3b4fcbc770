#pragma once
// The UI root: publishes itself in the shared context when it is created, and is the only way
// into the screen-space panels: the portal UI, the units panel holding the star badges, the
// HUD and the menus.
#include <memory>

#include "engine/Component.h"
#include "engine/Object.h"

namespace game {

class Deps;
class PlayerPortalUIController;
class PlayerUnitsUIController;
class HUDController;
class UIMenusController;

class UIController : public engine::Component {
public:
    std::shared_ptr<Deps> deps;
    // The four panels, authored; read by the board, the fight energy and the level end.
    engine::Ref<PlayerPortalUIController> PortalUI;
    engine::Ref<PlayerUnitsUIController> UnitsUI;
    engine::Ref<HUDController> HUD;
    engine::Ref<UIMenusController> Menus;

    void OnCreate() override;
};

}  // namespace game
