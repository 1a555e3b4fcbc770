#pragma once
// The screen-space UI's part of the authored content: the canvas with the UI root and its
// panels (HUD, portal UI, units panel, menus), the star badge's pool template, the panels'
// show/hide animations and the widget helpers the layouts share.
#include <memory>
#include <string>
#include <vector>

#include "content/Palette.h"
#include "engine/Math.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/animation/Animator.h"
#include "engine/ui/Text.h"

namespace engine {
class Image;
}

namespace game {
class CameraController;
class Deps;
class UIController;
}  // namespace game

namespace content {

struct UiScene {
    engine::SceneObject* canvas = nullptr;     // "UI"
    game::UIController* root = nullptr;
    engine::SceneObject* menus = nullptr;      // "UI/Menus": the menus panel's object, stretched
};

// Builds "UI" with the UI root, the HUD, the portal UI and the units and menus panels.
UiScene BuildUI(engine::World& world, const std::shared_ptr<game::Deps>& deps);
// The battle HUD comes on screen with the camera's battle mode, at start pressed.
void ShowBattleHudOnBattleMode(const UiScene& ui, game::CameraController& camera);
// Adds the star badge's template to the scene pool's template list.
void AddUiPoolTemplates(std::vector<engine::TemplateRef>& templates);

// A panel that pops in on "Show" and shrinks away on "Hide", starting shown or hidden.
engine::AnimatorControllerRef ShowHideAnimation(bool startShown);
// A number at rest on "NormalEnergy" and pulsing on "LowEnergy".
engine::AnimatorControllerRef LowEnergyAnimation();

// Widgets (Widgets.cpp). A UI object under `parent`: anchors, pivot, anchored position, size.
struct Placement {
    engine::Vector2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f}, pivot{0.5f, 0.5f};
    engine::Vector2 pos{0, 0}, size{100, 100};
};
engine::SceneObject& UiObject(engine::SceneObject& parent, const std::string& name, const Placement& p);
// Fills the parent.
engine::SceneObject& StretchedUiObject(engine::SceneObject& parent, const std::string& name);
engine::Image& AddImage(engine::SceneObject& o, const engine::Color& color, const std::string& sprite = "",
                        float cornerRadius = 16);
engine::Text& AddText(engine::SceneObject& o, const std::string& text, float fontSize, const engine::Color& color,
                      bool bold = true, engine::TextAlign align = engine::TextAlign::Center, bool shadow = false);
// An animator running `controller` on the object.
engine::Animator& AddAnimator(engine::SceneObject& o, const engine::AnimatorControllerRef& controller);
// A gold energy coin of the given diameter, centred at `pos` in the parent.
engine::SceneObject& EnergyCoin(engine::SceneObject& parent, const engine::Vector2& anchor, const engine::Vector2& pos,
                                float diameter);

}  // namespace content
