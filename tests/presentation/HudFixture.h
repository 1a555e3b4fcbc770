#pragma once
// The real level scene seen through its UI root: the HUD's displays, the portal UI and the
// units panel, found through Deps.uiController as the game reaches them.
#include <algorithm>
#include <string>
#include <vector>

#include "board/BoardFixture.h"
#include "engine/animation/Animator.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/presentation/BattleHUDController.h"
#include "game/presentation/HUDController.h"
#include "game/presentation/MergeHUDController.h"
#include "game/presentation/PlayerBattleEnergyUI.h"
#include "game/presentation/PlayerEnergyTextController.h"
#include "game/presentation/PlayerMergeEnergyUIController.h"
#include "game/presentation/PlayerPortalEnergyIndicator.h"
#include "game/presentation/PlayerPortalFrameController.h"
#include "game/presentation/PlayerPortalTextWarningsController.h"
#include "game/presentation/PlayerPortalUIController.h"
#include "game/presentation/PlayerUnitsUIController.h"
#include "game/presentation/UIController.h"

namespace hud_test {

// Two screen rectangles share an area; ones that only touch (within a hundredth of a pixel) do not.
inline bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    constexpr float e = 0.01f;
    return std::min(a.Max().x, b.Max().x) > std::max(a.x, b.x) + e &&
           std::min(a.Max().y, b.Max().y) > std::max(a.y, b.y) + e;
}

class HudTest : public board_test::BoardTest {
public:
    game::UIController& Ui() { return *deps->uiController; }
    game::HUDController& Hud() { return *Ui().HUD; }
    game::PlayerMergeEnergyUIController& MergeEnergy() { return *Hud().MergeHUD()->PlayerEnergy(); }
    game::PlayerBattleEnergyUI& FightEnergy() { return *Hud().BattleHUD()->PlayerEnergy(); }
    game::PlayerPortalUIController& PortalUI() { return *Ui().PortalUI; }
    game::PlayerPortalEnergyIndicator& Price() { return *PortalUI().energyIndicator; }
    game::PlayerPortalTextWarningsController& Warnings() { return *PortalUI().textWarnings; }

    // The label of a display as drawn now.
    static std::string Label(game::EnergyIndicator& d) { return d.energyText->text->text; }
    // The state a panel's show/hide animation is in ("Shown", "Hidden", or on its way).
    static std::string Look(const engine::Ref<engine::Animator>& a) { return a->CurrentStateName(); }

    struct Indication {
        bool price, noSpace, noEnergy;
        bool operator==(const Indication&) const = default;
    };
    Indication Shown() {
        return {Price().object().ActiveSelf(), Warnings().notEnoughSpaceText->ActiveSelf(),
                Warnings().notEnoughEnergyText->ActiveSelf()};
    }
};

}  // namespace hud_test
