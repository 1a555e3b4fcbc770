#pragma once
// A weapon on the board. At start pressed it becomes a weapon card, and it is the source of
// every copy of its weapon a fighter takes; that side joins with the battle.
#include <memory>

#include "game/board/BaseMergeable.h"

namespace game {

class WeaponSettings;

class WeaponMergeable : public BaseMergeable {
public:
    WeaponType weaponType = WeaponType::sword;

    MergeableType type() const override { return MergeableType::weapon; }
    int mergeSubType() const override { return static_cast<int>(weaponType); }
    // The weapon's figures, icon and card price; authored, never written at run time.
    const std::shared_ptr<WeaponSettings>& settings() const { return settings_; }

    void SetData(int _level, int _subType, std::shared_ptr<Deps> _deps) override;

    // Authoring.
    void SetSettings(std::shared_ptr<WeaponSettings> s) { settings_ = std::move(s); }

private:
    std::shared_ptr<WeaponSettings> settings_;
};

}  // namespace game
