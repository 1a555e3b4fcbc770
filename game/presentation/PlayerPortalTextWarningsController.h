#pragma once
// The portal UI's two warnings, each a scene object made active or inactive. Both start hidden.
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
    static void Set(const engine::Ref<engine::SceneObject>& o, bool on) {
        if (o) o->SetActive(on);
    }
};

}  // namespace game
