#pragma once
// A badge's one big star, shown for the top piece level.
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/SceneObject.h"

namespace game {

class PlayerUnitBigStar : public engine::Component {
public:
    engine::Ref<engine::SceneObject> star;  // authored

    void Show() {
        if (star) star->SetActive(true);
    }
    void Hide() {
        if (star) star->SetActive(false);
    }
};

}  // namespace game
