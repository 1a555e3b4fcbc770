#pragma once
// UI elements for tests that place them by hand.
#include <string>

#include "engine/Math.h"

namespace engine {
class RectTransform;
class SceneObject;
class World;
}  // namespace engine

namespace testing_support {

// An element of `size` whose centre sits at `at` from its parent's bottom-left corner (the
// canvas: the screen's).
engine::RectTransform& PlaceElement(engine::World& world, const std::string& name, engine::SceneObject& parent,
                                    engine::Vector2 at, engine::Vector2 size);

}  // namespace testing_support
