#include "content/presentation/Presentation.h"

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/presentation/EndLevelMenuController.h"
#include "game/presentation/EndLevelMenuStatsController.h"
#include "game/presentation/UIMenusController.h"

namespace content {

namespace {

using engine::Color;
using engine::SceneObject;
using engine::Vector2;

const Color kDim{0.02f, 0.03f, 0.08f, 0.62f};
const Color kCard{0.10f, 0.12f, 0.22f, 0.97f};
const Color kCardEdge{1.0f, 0.80f, 0.22f, 1};
const Color kRow{0.16f, 0.19f, 0.32f, 1};
const Color kGold{1.0f, 0.80f, 0.22f, 1};
const Color kLoss{0.92f, 0.30f, 0.32f, 1};
const Color kText{1, 1, 1, 1};
const Color kDarkText{0.16f, 0.14f, 0.26f, 1};
const Color kSecondary{0.32f, 0.36f, 0.55f, 1};

// A UI element under `parent`, centred on `pos` from the parent's centre, `size` canvas units.
SceneObject& Element(SceneObject& parent, const std::string& name, Vector2 pos, Vector2 size) {
    SceneObject& o = parent.world().CreateObject(name, &parent);
    auto& r = o.AddComponent<engine::RectTransform>();
    r.anchoredPosition = pos;
    r.sizeDelta = size;
    return o;
}

engine::Image& Fill(SceneObject& o, Color c, const std::string& sprite = "rounded", float radius = 36) {
    auto& img = o.AddComponent<engine::Image>();
    img.color = c;
    img.sprite = sprite;
    img.cornerRadius = radius;
    return img;
}

engine::Text& Label(SceneObject& parent, const std::string& name, const std::string& text, Vector2 pos, Vector2 size,
                    float fontSize, Color c, engine::TextAlign align = engine::TextAlign::Center) {
    SceneObject& o = Element(parent, name, pos, size);
    auto& t = o.AddComponent<engine::Text>();
    t.text = text;
    t.fontSize = fontSize;
    t.color = c;
    t.bold = true;
    t.alignment = align;
    t.shadow = true;
    return t;
}

engine::Button& MenuButton(SceneObject& parent, const std::string& name, const std::string& text, Vector2 pos,
                           Vector2 size, Color fill, Color textColor) {
    SceneObject& o = Element(parent, name, pos, size);
    Fill(o, fill, "rounded", size.y * 0.5f);
    Label(o, "Label", text, {0, 0}, size, size.y * 0.38f, textColor).shadow = false;
    return o.AddComponent<engine::Button>();
}

// A stat row: a caption on the left, the counted number on the right.
engine::Text& StatRow(SceneObject& stats, const std::string& name, const std::string& caption, float y, bool coin) {
    SceneObject& row = Element(stats, name, {0, y}, {700, 150});
    Fill(row, kRow, "rounded", 30);
    if (coin) {
        SceneObject& icon = Element(row, "Coin", {-280, 0}, {90, 90});
        Fill(icon, kGold, "circle");
        Label(icon, "Mark", "E", {0, 0}, {90, 90}, 54, kDarkText).shadow = false;
    } else {
        SceneObject& icon = Element(row, "Skull", {-280, 0}, {90, 90});
        Fill(icon, {0.85f, 0.86f, 0.92f, 1}, "circle");
        Label(icon, "Mark", "X", {0, 0}, {90, 90}, 54, kDarkText).shadow = false;
    }
    Label(row, "Caption", caption, {-60, 0}, {300, 110}, 50, {0.78f, 0.82f, 0.95f, 1}, engine::TextAlign::Left);
    return Label(row, "Value", "0", {200, 0}, {260, 120}, 80, coin ? kGold : kText, engine::TextAlign::Right);
}

game::EndLevelMenuController& BuildMenu(SceneObject& menus, const std::shared_ptr<game::Deps>& deps, bool win) {
    SceneObject& menu = menus.world().CreateObject(win ? "WinMenu" : "LoseMenu", &menus);
    menu.AddComponent<engine::RectTransform>().Stretch();
    Fill(menu, kDim, "");  // dims the level and catches taps meant for the board
    auto& controller = menu.AddComponent<game::EndLevelMenuController>();
    controller.deps = deps;

    SceneObject& card = Element(menu, "Card", {0, 40}, {880, 1180});
    Fill(card, win ? kCardEdge : kLoss, "rounded", 56);
    SceneObject& inner = Element(card, "Inner", {0, 0}, {856, 1156});
    Fill(inner, kCard, "rounded", 48);
    Label(inner, "Title", win ? "VICTORY!" : "DEFEAT", {0, 430}, {800, 170}, 120, win ? kGold : kLoss);
    Label(inner, "Subtitle", win ? "The enemy portal is destroyed" : "Your army has fallen", {0, 320}, {800, 80},
          44, {0.78f, 0.82f, 0.95f, 1});

    SceneObject& statsObject = Element(inner, "Stats", {0, 60}, {760, 400});
    auto& stats = statsObject.AddComponent<game::EndLevelMenuStatsController>();
    stats.lose = !win;
    stats.deps = deps;
    stats.energyText = &StatRow(statsObject, "Energy", "ENERGY", 90, true);
    stats.killsText = &StatRow(statsObject, "Kills", "KILLS", -90, false);

    if (win) {
        MenuButton(inner, "NextButton", "NEXT LEVEL", {0, -280}, {620, 160}, kGold, kDarkText)
            .onClick.Add(&controller, &game::EndLevelMenuController::LoadNextLevel);
        MenuButton(inner, "RestartButton", "RESTART", {0, -450}, {460, 110}, kSecondary, kText)
            .onClick.Add(&controller, &game::EndLevelMenuController::RestartLevel);
    } else {
        MenuButton(inner, "RestartButton", "TRY AGAIN", {0, -360}, {620, 160}, kGold, kDarkText)
            .onClick.Add(&controller, &game::EndLevelMenuController::RestartLevel);
    }
    menu.SetActive(false);  // hidden until the level ends
    return controller;
}

}  // namespace

game::UIMenusController& BuildMenus(SceneObject& menus, const std::shared_ptr<game::Deps>& deps) {
    auto& controller = menus.AddComponent<game::UIMenusController>();
    controller.deps = deps;
    controller.winMenuController = &BuildMenu(menus, deps, true);
    controller.loseMenuController = &BuildMenu(menus, deps, false);
    return controller;
}

}  // namespace content
