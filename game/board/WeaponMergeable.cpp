/*
 * Sets up a weapon piece and builds working copies of its weapon. Both InstantiateWeapon forms end
 * in InitCopy, one with a copy of this object and one with a new build of a template, so both are
 * prepared alike.
 */
#include "game/board/WeaponMergeable.h"

#include "engine/World.h"
#include "game/battle/BaseWeapon.h"

namespace game {

void WeaponMergeable::SetData(int _level, int _subType, std::shared_ptr<Deps> _deps) {
    BaseMergeable::SetData(_level, _subType, std::move(_deps));
    weaponType = static_cast<WeaponType>(_subType);
}

void WeaponMergeable::DisableOnStart() {
    SmokePuff(transform().Position());
    Disable();
}

BaseWeapon* WeaponMergeable::InstantiateWeapon(std::shared_ptr<Deps> _deps) {
    return InitCopy(world().Copy(object()), std::move(_deps));
}

BaseWeapon* WeaponMergeable::InstantiateWeapon(const engine::TemplateRef& piece, std::shared_ptr<Deps> _deps) {
    if (!piece) return nullptr;
    return InitCopy(&engine::World::Current().Instantiate(piece), std::move(_deps));
}

BaseWeapon* WeaponMergeable::InitCopy(engine::SceneObject* copy, std::shared_ptr<Deps> _deps) {
    WeaponMergeable* piece = copy ? copy->GetComponent<WeaponMergeable>() : nullptr;
    if (!piece) return nullptr;
    // The copy takes no part in the board: no glide, no finger-following, no data.
    piece->SetEnabled(false);
    // Activated only after the piece component is off.
    copy->SetActive(true);
    BaseWeapon* w = piece->weapon.get();
    // The joint, body and colliders are the copy's own, while the settings are shared with the
    // source.
    if (w) w->Init(piece->jointForProp, piece->settings_, std::move(_deps), piece->rb, piece->col);
    return w;
}

}  // namespace game
