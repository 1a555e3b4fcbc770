#pragma once
// The level stars of a weapon card: 1 to 3 small stars, one big star at the epic level, and
// an error line with no star above it. Stars are only ever switched on (all start off).
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/SceneObject.h"

namespace game {

class WeaponPanelStarsController : public engine::Component {
public:
    static constexpr int epicLevel = 4;
    std::vector<engine::Ref<engine::SceneObject>> normalStars;  // at least three
    engine::Ref<engine::SceneObject> epicStar;

    // `level` is the piece's level + 1.
    void ShowStars(int level);
};

}  // namespace game
