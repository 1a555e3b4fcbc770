#pragma once
// A unit group on the board: a piece carrying an authored group of player fighters of one
// kind. On the board the fighters stand inert; the piece chooses their ragdoll configuration
// as it is thrown, lands, goes into battle and leaves the board, and at fight begin hands
// them to the battle with its own list as their group.
#include <memory>
#include <vector>

#include "engine/Event.h"
#include "engine/Object.h"
#include "game/battle/FighterList.h"
#include "game/board/BaseMergeable.h"

namespace engine {
class HumanoidConfig;
}

namespace game {

class BattleUnitSettings;

class UnitMergeable : public BaseMergeable {
public:
    // Authored in the piece template.
    std::shared_ptr<BattleUnitSettings> fighterSettings;
    // Authored: the piece's fighters in list order. This very list becomes their group.
    FighterListRef fighterGroup = std::make_shared<FighterList>();
    UnitType unitType = UnitType::viking;

    MergeableType type() const override { return MergeableType::unit; }
    int mergeSubType() const override { return static_cast<int>(unitType); }

    void SetData(int _level, int _subType, std::shared_ptr<Deps> _deps) override;
    void OnThrowEnd(bool effect) override;

protected:
    void Disable() override;
    void OnThrowStart() override;

private:
    void OnStartPressed();
    void SetFighters();
    void SetConfig(const std::shared_ptr<engine::HumanoidConfig>& config);
    void ApplyConfig(BaseFighter& fighter, const std::shared_ptr<engine::HumanoidConfig>& config);

    // The one resurrection handler this piece keeps on each fighter's ragdoll while it is on
    // the board, so exactly that handler can leave again.
    struct Resurrection {
        engine::Ref<BaseFighter> fighter;
        engine::HandlerId id;
    };
    std::vector<Resurrection> resurrections_;
};

}  // namespace game
