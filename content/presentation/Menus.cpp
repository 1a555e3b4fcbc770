/*
 * Builds the win and lose menus in code and connects them to their controllers. BuildMenus puts
 * one controller on the parent and calls BuildMenu twice; each call makes a screen-wide dimming
 * layer with a card holding a title, two stat rows and one or two buttons, and returns the menu
 * inactive with its own controller. Clicks go from the buttons to that menu's controller, while
 * the stats controller receives the two number texts. Both menus share the same deps.
 */
#include "content/presentation/Presentation.h"

#include <string>

#include "content/ui/Ui.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/presentation/EndLevelMenuController.h"
#include "game/presentation/EndLevelMenuStatsController.h"
#include "game/presentation/UIMenusController.h"

namespace content {

namespace {

using engine::Color;
using engine::SceneObject;
using engine::Vector2;

// Centred on `pos` from the parent's centre.
Placement Centred(Vector2 pos, Vector2 size) { return {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, size}; }

engine::Text& Label(SceneObject& parent, const std::string& name, const std::string& text, Vector2 pos, Vector2 size,
                    float fontSize, Color c, engine::TextAlign align = engine::TextAlign::Center) {
    return AddText(UiObject(parent, name, Centred(pos, size)), text, fontSize, c, true, align, true);
}

// Proportions follow the height: the corner radius is half of it, which rounds the ends fully, and
// the text is 0.38 of it. A button 160 high gets a radius of 80 and text of 60.8. The Button is
// returned so that the caller can attach the click handler.
engine::Button& MenuButton(SceneObject& parent, const std::string& name, const std::string& text, Vector2 pos,
                           Vector2 size, Color fill, Color textColor) {
    SceneObject& o = UiObject(parent, name, Centred(pos, size));
    AddImage(o, fill, "rounded", size.y * 0.5f).raycastTarget = true;
    AddText(StretchedUiObject(o, "Label"), text, size.y * 0.38f, textColor);
    return o.AddComponent<engine::Button>();
}

// A stat row: an icon and a caption on the left, the counted number on the right.
engine::Text& StatRow(SceneObject& stats, const std::string& name, const std::string& caption, float y, bool energy) {
    // Callers place rows 180 apart (y of 90 and -90), which leaves a gap of 30 between rows 150
    // high.
    SceneObject& row = UiObject(stats, name, Centred({0, y}, {700, 150}));
    AddImage(row, palette::kMenuRow, "rounded", 30);
    if (energy) {
        EnergyCoin(row, {0.5f, 0.5f}, {-280, 0}, 90);
    } else {
        SceneObject& icon = UiObject(row, "Skull", Centred({-280, 0}, {90, 90}));
        AddImage(icon, palette::kMenuKillsIcon, "circle");
        AddText(StretchedUiObject(icon, "Mark"), "X", 54, palette::kDarkText);
    }
    Label(row, "Caption", caption, {-60, 0}, {300, 110}, 50, palette::kMenuCaption, engine::TextAlign::Left);
    // Only the number's text is returned, since the caption stays fixed; it reads "0" until
    // something writes to it. Right alignment keeps the last digit in place as the number grows.
    return Label(row, "Value", "0", {200, 0}, {260, 120}, 80, energy ? palette::kGold : palette::kText,
                 engine::TextAlign::Right);
}

game::EndLevelMenuController& BuildMenu(SceneObject& menus, const std::shared_ptr<game::Deps>& deps, bool win) {
    SceneObject& menu = StretchedUiObject(menus, win ? "WinMenu" : "LoseMenu");
    AddImage(menu, palette::kMenuDim).raycastTarget = true;  // dims the level and catches taps meant for the board
    auto& controller = menu.AddComponent<game::EndLevelMenuController>();
    controller.deps = deps;

    const Color accent = win ? palette::kGold : palette::kWarning;
    SceneObject& card = UiObject(menu, "Card", Centred({0, 40}, {880, 1180}));
    AddImage(card, accent, "rounded", 56);
    // The inner panel is 24 smaller than the card both ways, so the accent-coloured card shows as
    // a rim 12 wide on each side.
    SceneObject& inner = UiObject(card, "Inner", Centred({0, 0}, {856, 1156}));
    AddImage(inner, palette::kMenuCard, "rounded", 48);
    Label(inner, "Title", win ? "VICTORY!" : "DEFEAT", {0, 430}, {800, 170}, 120, accent);
    Label(inner, "Subtitle", win ? "The enemy portal is destroyed" : "Your army has fallen", {0, 320}, {800, 80}, 44,
          palette::kMenuCaption);

    SceneObject& statsObject = UiObject(inner, "Stats", Centred({0, 60}, {760, 400}));
    auto& stats = statsObject.AddComponent<game::EndLevelMenuStatsController>();
    // One flag drives both outcomes: the stats controller is told the opposite of win, while the
    // rows are the same in either menu.
    stats.lose = !win;
    stats.deps = deps;
    stats.energyText = &StatRow(statsObject, "Energy", "ENERGY", 90, true);
    stats.killsText = &StatRow(statsObject, "Kills", "KILLS", -90, false);

    if (win) {
        MenuButton(inner, "NextButton", "NEXT LEVEL", {0, -280}, {620, 160}, palette::kGold, palette::kDarkText)
            .onClick.Add(&controller, &game::EndLevelMenuController::LoadNextLevel);
        MenuButton(inner, "RestartButton", "RESTART", {0, -450}, {460, 110}, palette::kMenuSecondary, palette::kText)
            .onClick.Add(&controller, &game::EndLevelMenuController::RestartLevel);
    } else {
        // A lost level offers no way forward, only the restart. The single button sits at -360,
        // close to the middle of the winning pair at -280 and -450.
        MenuButton(inner, "RestartButton", "TRY AGAIN", {0, -360}, {620, 160}, palette::kGold, palette::kDarkText)
            .onClick.Add(&controller, &game::EndLevelMenuController::RestartLevel);
    }
    menu.SetActive(false);  // hidden until the level ends
    return controller;
}

}  // namespace

game::UIMenusController& BuildMenus(SceneObject& menus, const std::shared_ptr<game::Deps>& deps) {
    auto& controller = menus.AddComponent<game::UIMenusController>();
    controller.deps = deps;
    // Each stored pointer refers to a component on a menu object that is inactive at this point,
    // so showing a menu means activating its object.
    controller.winMenuController = &BuildMenu(menus, deps, true);
    controller.loseMenuController = &BuildMenu(menus, deps, false);
    return controller;
}

}  // namespace content
