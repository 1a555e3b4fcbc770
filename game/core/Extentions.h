#pragma once
#include "engine/Math.h"

namespace game {

struct Extentions {
    // Distance in the horizontal plane: the height of `target` is ignored.
    static float PlanarDistance(const engine::Vector3& v, const engine::Vector3& target) {
        return glm::length(v - engine::Vector3(target.x, v.y, target.z));
    }
};

}  // namespace game
