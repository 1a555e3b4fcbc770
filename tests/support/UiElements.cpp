/*
 * Builds a UI element under a given parent for tests.
 */
#include "support/UiElements.h"

#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/ui/RectTransform.h"

namespace testing_support {

engine::RectTransform& PlaceElement(engine::World& world, const std::string& name, engine::SceneObject& parent,
                                    engine::Vector2 at, engine::Vector2 size) {
    engine::SceneObject& o = world.CreateObject(name, &parent);
    auto& rt = o.AddComponent<engine::RectTransform>();
    // Equal anchors make sizeDelta the element's actual size, not an addition to the parent's
    // stretch.
    rt.anchorMin = rt.anchorMax = {0, 0};
    rt.anchoredPosition = at;
    rt.sizeDelta = size;
    return rt;
}

}  // namespace testing_support
