/*
 * Small helpers that create UI objects or put one drawn component on them, and return references
 * so callers can adjust the result. Callers keep these references, and pointers made from them,
 * while adding more components, so a component's address must not change once it is added.
 */
#include "content/ui/Ui.h"

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace content {

using engine::SceneObject;

SceneObject& UiObject(SceneObject& parent, const std::string& name, const Placement& p) {
    SceneObject& o = parent.world().CreateObject(name, &parent);
    auto& rt = o.AddComponent<engine::RectTransform>();
    rt.anchorMin = p.anchorMin;
    rt.anchorMax = p.anchorMax;
    rt.pivot = p.pivot;
    rt.anchoredPosition = p.pos;
    // With anchors together this is the plain size; with anchors apart it is added to the span
    // between them. A width of -130 on anchors 0 to 1 gives the parent's width less 130.
    rt.sizeDelta = p.size;
    return o;
}

SceneObject& StretchedUiObject(SceneObject& parent, const std::string& name) {
    SceneObject& o = parent.world().CreateObject(name, &parent);
    o.AddComponent<engine::RectTransform>().Stretch();
    return o;
}

engine::Image& AddImage(SceneObject& o, const engine::Color& color, const std::string& sprite, float cornerRadius) {
    auto& img = o.AddComponent<engine::Image>();
    img.color = color;
    img.sprite = sprite;
    img.cornerRadius = cornerRadius;
    // Callers that want touches turn this on afterwards.
    img.raycastTarget = false;  // HUD pieces never swallow a touch meant for the board
    return img;
}

engine::Text& AddText(SceneObject& o, const std::string& text, float fontSize, const engine::Color& color, bool bold,
                      engine::TextAlign align, bool shadow) {
    auto& t = o.AddComponent<engine::Text>();
    t.text = text;
    t.fontSize = fontSize;
    t.color = color;
    t.bold = bold;
    t.alignment = align;
    t.shadow = shadow;
    return t;
}

engine::Animator& AddAnimator(SceneObject& o, const engine::AnimatorControllerRef& controller) {
    auto& a = o.AddComponent<engine::Animator>();
    a.SetController(controller);
    return a;
}

SceneObject& EnergyCoin(SceneObject& parent, const engine::Vector2& anchor, const engine::Vector2& pos, float diameter) {
    // A dark disc forms the rim and a lighter one the face. At diameter 100 the face is 80 wide
    // and raised by 4, so the rim shows 6 at the top and 14 at the bottom, which gives the coin
    // depth.
    SceneObject& coin = UiObject(parent, "Coin", {anchor, anchor, {0.5f, 0.5f}, pos, {diameter, diameter}});
    AddImage(coin, palette::kGoldDeep, "circle");
    SceneObject& face = UiObject(coin, "Face", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, diameter * 0.04f},
                                                {diameter * 0.8f, diameter * 0.8f}});
    AddImage(face, palette::kGold, "circle");
    // A child of the face, so the letter rises with it and stays centred on it.
    SceneObject& mark = StretchedUiObject(face, "Mark");
    AddText(mark, "E", diameter * 0.5f, palette::kGoldDeep);
    return coin;
}

}  // namespace content
