#pragma once
// The portal UI's two warnings, each a scene object made active or inactive. Both start hidden.
// A warning shown alone fills the frame; when both are shown they share it, one line each (no
// free cell above, not enough energy below), so neither is drawn over the other.
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/SceneObject.h"

namespace game {

class PlayerPortalTextWarningsController : public engine::Component {
public:
    engine::Ref<engine::SceneObject> notEnoughSpaceText;   // authored
    engine::Ref<engine::SceneObject> notEnoughEnergyText;  // authored

    void OnCreate() override {
        HideNotEnoughEnergyWarning();
        HideNotEnoughSpaceWarning();
    }

    void ShowNotEnoughSpaceWarning() { Set(notEnoughSpaceText, true); }
    void HideNotEnoughSpaceWarning() { Set(notEnoughSpaceText, false); }
    void ShowNotEnoughEnergyWarning() { Set(notEnoughEnergyText, true); }
    void HideNotEnoughEnergyWarning() { Set(notEnoughEnergyText, false); }

private:
    void Set(const engine::Ref<engine::SceneObject>& o, bool on);
    // Gives each shown warning its share of the frame.
    void Arrange();
};

}  // namespace game
