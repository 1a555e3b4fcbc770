#pragma once
// The HUD's backdrop; Show and Hide fire its animator's triggers, for scene data to call.
#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class Animator;
}

namespace game {

class HUDBackground : public engine::Component {
public:
    engine::Ref<engine::Animator> animator;  // authored

    void Show();
    void Hide();
};

}  // namespace game
