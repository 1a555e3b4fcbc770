#pragma once
// A badge's small stars, lit from the first in order.
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/SceneObject.h"

namespace game {

class PlayerUnitSmallStars : public engine::Component {
public:
    std::vector<engine::Ref<engine::SceneObject>> stars;  // authored, in the order they light up

    // Lights stars[0 .. amount-1] and leaves the others; an error line and nothing shown when
    // there are fewer stars than that.
    void Show(int amount);
    void HideAllStars();
};

}  // namespace game
