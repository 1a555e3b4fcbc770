#pragma once
// The animated frame of the portal UI.
#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class Animator;
}

namespace game {

class PlayerPortalFrameController : public engine::Component {
public:
    engine::Ref<engine::Animator> animator;  // authored

    void Show();
    void Hide();
};

}  // namespace game
