#pragma once
// A weapon on the board. At start pressed it becomes a weapon card, and it is the source of
// every copy of its weapon a fighter takes; that side joins with the battle.
#include <memory>
#include <vector>

#include "engine/Object.h"
#include "engine/SceneObject.h"
#include "game/board/BaseMergeable.h"

namespace engine {
class Collider;
class Rigidbody;
class Transform;
}  // namespace engine

namespace game {

class BaseWeapon;
class WeaponSettings;

class WeaponMergeable : public BaseMergeable {
public:
    // The weapon object's physical parts and its weapon component, authored in the template.
    engine::Ref<engine::Rigidbody> rb;
    std::vector<engine::Ref<engine::Collider>> col;
    engine::Ref<engine::Transform> jointForProp;  // the grip point the hand holds
    engine::Ref<BaseWeapon> weapon;
    WeaponType weaponType = WeaponType::sword;

    MergeableType type() const override { return MergeableType::weapon; }
    int mergeSubType() const override { return static_cast<int>(weaponType); }
    // The weapon's figures, icon and card price; authored, never written at run time.
    const std::shared_ptr<WeaponSettings>& settings() const { return settings_; }

    void SetData(int _level, int _subType, std::shared_ptr<Deps> _deps) override;
    // At start pressed, once its card is made: a smoke puff, and the piece leaves the board
    // (it stays alive as the source of its card's copies).
    void DisableOnStart();

    // A working copy of this piece's weapon: a fresh build of the whole object at the piece's
    // pose, its piece component disabled, activated and its weapon initialised. Null when the
    // build carries no weapon piece or no weapon.
    BaseWeapon* InstantiateWeapon(std::shared_ptr<Deps> _deps);
    // The same from a piece template (an enemy kind's start weapon), at the template's pose.
    static BaseWeapon* InstantiateWeapon(const engine::TemplateRef& piece, std::shared_ptr<Deps> _deps);

    // Authoring.
    void SetSettings(std::shared_ptr<WeaponSettings> s) { settings_ = std::move(s); }

private:
    static BaseWeapon* InitCopy(engine::SceneObject* copy, std::shared_ptr<Deps> _deps);

    std::shared_ptr<WeaponSettings> settings_;
};

}  // namespace game
