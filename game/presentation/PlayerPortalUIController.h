#pragma once
// The portal UI over the player's portal: inside its animated frame, the price of the next
// piece or a warning (no free cell, not enough energy). Pinned once at its first frame.
#include <memory>

#include "engine/Object.h"
#include "game/presentation/UIElementWithTarget.h"

namespace game {

class Deps;
class PlayerPortalFrameController;
class PlayerPortalEnergyIndicator;
class PlayerPortalTextWarningsController;

class PlayerPortalUIController : public UIElementWithTarget {
public:
    std::shared_ptr<Deps> deps;                                // authored
    engine::Ref<PlayerPortalFrameController> frameController;  // authored
    engine::Ref<PlayerPortalEnergyIndicator> energyIndicator;  // authored: the price display
    engine::Ref<PlayerPortalTextWarningsController> textWarnings;  // authored

    // A scene object, never pooled: the pool hooks do nothing.
    void OnInstantiated(ObjectPool&) override {}
    void OnTakeFromPool() override {}
    void BackToPool() override {}

    void OnFirstFrame() override;

    void SetPortalIndication(bool hasEmptyCells, bool canBuy, int price);
    void ShowFrame();
    void HideFrame();
};

}  // namespace game
