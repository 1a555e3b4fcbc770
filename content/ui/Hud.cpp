#include "content/ui/Ui.h"

#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/core/Deps.h"
#include "game/presentation/BattleHUDController.h"
#include "game/presentation/CameraController.h"
#include "game/presentation/HUDBackground.h"
#include "game/presentation/HUDController.h"
#include "game/presentation/MergeHUDController.h"
#include "game/presentation/PlayerBattleEnergyBarController.h"
#include "game/presentation/PlayerBattleEnergyUI.h"
#include "game/presentation/PlayerEnergyTextAnimationController.h"
#include "game/presentation/PlayerEnergyTextController.h"
#include "game/presentation/PlayerMergeEnergyUIController.h"
#include "game/presentation/PlayerPortalUIController.h"
#include "game/presentation/PlayerUnitsUIController.h"
#include "game/presentation/UIController.h"

namespace content {

using engine::SceneObject;
using engine::Vector2;

namespace {

// Layout in canvas units of the 1080 x 1920 portrait reference screen.
constexpr float kTopMargin = 56;
constexpr float kPillHeight = 104;
const Vector2 kTopLeft{0, 1}, kTopCentre{0.5f, 1};

// The HUD's backdrop goes with the HUD it backs: both HUDs are put away at game end (the
// battle HUD hides its fight energy, the merge HUD left at start pressed), so the backdrop
// hides then too, and the portal's destruction and the menus show without it. It comes back
// with the next scene, which starts shown.
class BackdropFollowsHud : public engine::Component {
public:
    std::shared_ptr<game::Deps> deps;
    engine::Ref<game::HUDBackground> background;

    void OnFirstFrame() override {
        if (deps) deps->onGameEnd.Add(this, &BackdropFollowsHud::OnGameEnd);
    }
    void OnDestroy() override {
        if (deps) deps->onGameEnd.Remove(this, &BackdropFollowsHud::OnGameEnd);
    }

private:
    void OnGameEnd(bool /*won*/) {
        if (game::HUDBackground* b = background.get()) b->Hide();
    }
};

// A counted number filling `o`.
game::PlayerEnergyTextController& CountedNumber(SceneObject& o, float fontSize, engine::TextAlign align) {
    auto& label = AddText(o, "", fontSize, palette::kText, true, align, true);
    auto& counter = o.AddComponent<game::PlayerEnergyTextController>();
    counter.text = &label;
    return counter;
}

// A dark pill along the top of the screen with the energy coin at its left end.
SceneObject& EnergyPill(SceneObject& parent, const std::string& name, const Vector2& anchor, float x, float width) {
    SceneObject& pill = UiObject(parent, name, {anchor, anchor, {anchor.x, 1}, {x, -kTopMargin}, {width, kPillHeight}});
    AddImage(pill, palette::kPanel, "pill", kPillHeight * 0.5f);
    EnergyCoin(pill, {0, 0.5f}, {kPillHeight * 0.5f, 0}, 84);
    return pill;
}

game::PlayerMergeEnergyUIController& BuildMergeEnergy(SceneObject& parent, const std::shared_ptr<game::Deps>& deps) {
    SceneObject& pill = EnergyPill(parent, "Energy", kTopLeft, 40, 330);
    SceneObject& number = UiObject(pill, "Number", {{0, 0}, {1, 1}, {0, 0.5f}, {118, 0}, {-140, 0}});
    auto& display = pill.AddComponent<game::PlayerMergeEnergyUIController>();
    display.deps = deps;
    display.energyText = &CountedNumber(number, 64, engine::TextAlign::Left);
    display.animator = &AddAnimator(pill, ShowHideAnimation(false));
    return display;
}

game::PlayerBattleEnergyUI& BuildFightEnergy(SceneObject& parent, const std::shared_ptr<game::Deps>& deps) {
    SceneObject& panel = EnergyPill(parent, "FightEnergy", kTopCentre, 0, 620);
    SceneObject& barObject = UiObject(panel, "Bar", {{0, 0.5f}, {1, 0.5f}, {0, 0.5f}, {112, 0}, {-148, 52}});
    auto& slider = barObject.AddComponent<engine::Slider>();
    slider.fillColor = palette::kFightFill;
    slider.backgroundColor = palette::kBarTrough;
    slider.cornerRadius = 26;
    auto& bar = barObject.AddComponent<game::PlayerBattleEnergyBarController>();
    bar.slider = &slider;
    SceneObject& number = StretchedUiObject(barObject, "Number");
    auto& counter = CountedNumber(number, 50, engine::TextAlign::Center);
    auto& look = number.AddComponent<game::PlayerEnergyTextAnimationController>();
    look.animator = &AddAnimator(number, LowEnergyAnimation());

    auto& display = panel.AddComponent<game::PlayerBattleEnergyUI>();
    display.deps = deps;
    display.energyText = &counter;
    display.energyBar = &bar;
    display.animator = &AddAnimator(panel, ShowHideAnimation(false));
    return display;
}

}  // namespace

// PortalUI.cpp
game::PlayerPortalUIController& BuildPortalUI(SceneObject& canvas, const std::shared_ptr<game::Deps>& deps);

UiScene BuildUI(engine::World& w, const std::shared_ptr<game::Deps>& deps) {
    SceneObject& canvas = w.CreateObject("UI");
    canvas.AddComponent<engine::Canvas>();
    // The layout is authored on the 1080 x 1920 portrait screen; expanding fits all of it on
    // any window, landscape ones too, and gives the longer side the room left over.
    auto& scaler = canvas.AddComponent<engine::CanvasScaler>();
    scaler.referenceResolution = {1080, 1920};
    scaler.screenMatchMode = engine::CanvasScaler::ScreenMatchMode::Expand;
    canvas.AddComponent<engine::RectTransform>().Stretch();
    auto& root = canvas.AddComponent<game::UIController>();
    root.deps = deps;

    // Drawn in this order: badges over the board, then the portal UI, the HUD and the menus.
    SceneObject& units = StretchedUiObject(canvas, "Units");
    root.UnitsUI = &units.AddComponent<game::PlayerUnitsUIController>();
    root.PortalUI = &BuildPortalUI(canvas, deps);

    SceneObject& hudObject = StretchedUiObject(canvas, "HUD");
    SceneObject& backdrop = UiObject(hudObject, "Background", {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 190}});
    AddImage(backdrop, palette::kHudBackdrop);
    auto& background = backdrop.AddComponent<game::HUDBackground>();
    background.animator = &AddAnimator(backdrop, ShowHideAnimation(true));
    auto& follow = backdrop.AddComponent<BackdropFollowsHud>();
    follow.deps = deps;
    follow.background = &background;

    SceneObject& mergeObject = StretchedUiObject(hudObject, "MergeHUD");
    auto& merge = mergeObject.AddComponent<game::MergeHUDController>();
    merge.playerPortal = root.PortalUI;
    merge.playerEnergy = &BuildMergeEnergy(mergeObject, deps);

    SceneObject& battleObject = StretchedUiObject(hudObject, "BattleHUD");
    auto& battle = battleObject.AddComponent<game::BattleHUDController>();
    battle.deps = deps;
    battle.playerEnergy = &BuildFightEnergy(battleObject, deps);

    auto& hud = hudObject.AddComponent<game::HUDController>();
    hud.mergeHUD = &merge;
    hud.battleHUD = &battle;
    root.HUD = &hud;

    // The menus' panel: the level end's menus and their controller join it.
    SceneObject& menus = StretchedUiObject(canvas, "Menus");
    return {&canvas, &root, &menus};
}

void ShowBattleHudOnBattleMode(const UiScene& ui, game::CameraController& camera) {
    if (game::HUDController* hud = ui.root->HUD.get())
        camera.OnBattleModeActivated.Add(hud, &game::HUDController::ShowBattleHUD);
}

}  // namespace content
