#pragma once
// The HUD: switches between the merge HUD (portal frame, merge energy) and the battle HUD
// (fight energy). Shows the merge HUD at its first frame; the battle HUD comes on when scene
// data calls ShowBattleHUD.
#include "engine/Component.h"
#include "engine/Object.h"

namespace game {

class BattleHUDController;
class MergeHUDController;

class HUDController : public engine::Component {
public:
    engine::Ref<BattleHUDController> battleHUD;  // authored
    engine::Ref<MergeHUDController> mergeHUD;    // authored

    BattleHUDController* BattleHUD() const { return battleHUD.get(); }
    MergeHUDController* MergeHUD() const { return mergeHUD.get(); }

    void ShowMergeHUD();
    void ShowBattleHUD();

    void OnFirstFrame() override { ShowMergeHUD(); }
};

}  // namespace game
