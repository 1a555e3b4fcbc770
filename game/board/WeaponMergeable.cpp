#include "game/board/WeaponMergeable.h"

namespace game {

void WeaponMergeable::SetData(int _level, int _subType, std::shared_ptr<Deps> _deps) {
    BaseMergeable::SetData(_level, _subType, std::move(_deps));
    weaponType = static_cast<WeaponType>(_subType);
}

}  // namespace game
