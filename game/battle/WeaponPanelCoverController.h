#pragma once
// The cover drawn over a weapon card while its price is above the fight energy. The image is
// written only when its state changes.
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Image.h"

namespace game {

class Deps;
class WeaponMergeable;

class WeaponPanelCoverController : public engine::Component {
public:
    engine::Ref<engine::Image> coverImage;

    void CheckPrice(const WeaponMergeable& mergeable, const Deps& deps);
    void ShowCover();
    void HideCover();
};

}  // namespace game
