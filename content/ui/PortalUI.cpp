#include "content/ui/Ui.h"

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/presentation/PlayerEnergyTextController.h"
#include "game/presentation/PlayerPortalEnergyIndicator.h"
#include "game/presentation/PlayerPortalFrameController.h"
#include "game/presentation/PlayerPortalTextWarningsController.h"
#include "game/presentation/PlayerPortalUIController.h"

namespace content {

using engine::SceneObject;

namespace {
constexpr float kWarningSize = 38;
}  // namespace

// The portal UI sits on the canvas itself, which covers the whole screen, so its viewport
// anchors land over the portal. The frame stands over the pinned point, a little above it.
game::PlayerPortalUIController& BuildPortalUI(SceneObject& canvas, const std::shared_ptr<game::Deps>& deps) {
    SceneObject& o = UiObject(canvas, "PortalUI", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.6f}, {0, 0}, {300, 120}});
    SceneObject& frameObject = StretchedUiObject(o, "Frame");
    AddImage(frameObject, palette::kIndicatorCard, "rounded", 34);
    auto& frame = frameObject.AddComponent<game::PlayerPortalFrameController>();
    frame.animator = &AddAnimator(frameObject, ShowHideAnimation(false));

    SceneObject& price = StretchedUiObject(frameObject, "Price");
    EnergyCoin(price, {0, 0.5f}, {62, 0}, 76);
    SceneObject& number = UiObject(price, "Number", {{0, 0}, {1, 1}, {0, 0.5f}, {114, 0}, {-130, 0}});
    auto& label = AddText(number, "", 64, palette::kDarkText, true, engine::TextAlign::Left);
    auto& counter = number.AddComponent<game::PlayerEnergyTextController>();
    counter.text = &label;
    auto& priceDisplay = price.AddComponent<game::PlayerPortalEnergyIndicator>();
    priceDisplay.deps = deps;
    priceDisplay.energyText = &counter;

    // One line each, so that the two fit the frame together when both are shown.
    SceneObject& noSpace = StretchedUiObject(frameObject, "NoSpace");
    AddText(noSpace, "BOARD FULL", kWarningSize, palette::kWarning);
    SceneObject& noEnergy = StretchedUiObject(frameObject, "NoEnergy");
    AddText(noEnergy, "NEED ENERGY", kWarningSize, palette::kWarning);
    auto& warnings = frameObject.AddComponent<game::PlayerPortalTextWarningsController>();
    warnings.notEnoughSpaceText = &noSpace;
    warnings.notEnoughEnergyText = &noEnergy;

    auto& ui = o.AddComponent<game::PlayerPortalUIController>();
    ui.deps = deps;
    ui.rectTransform = o.GetComponent<engine::RectTransform>();
    ui.frameController = &frame;
    ui.energyIndicator = &priceDisplay;
    ui.textWarnings = &warnings;
    return ui;
}

}  // namespace content
