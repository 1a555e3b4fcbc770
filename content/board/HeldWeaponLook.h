#pragma once
// A weapon piece shows its weapon big on a stand; a held copy of it (its piece component
// disabled by the copy) drops the stand and shrinks the weapon to the fighter's hand at its
// first frame, moving the weapon's grip with the model.
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class Transform;
}

namespace content {

class HeldWeaponLook : public engine::Component {
public:
    engine::Ref<engine::Transform> model;                 // the weapon's model, grip included
    std::vector<engine::Ref<engine::SceneObject>> stand;  // shown on the board only
    float heldScale = 0.5f;                               // the model's scale in hand

    void OnFirstFrame() override;
};

}  // namespace content
