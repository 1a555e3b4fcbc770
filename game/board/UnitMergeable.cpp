#include "game/board/UnitMergeable.h"

namespace game {

void UnitMergeable::SetData(int _level, int _subType, std::shared_ptr<Deps> _deps) {
    BaseMergeable::SetData(_level, _subType, std::move(_deps));
    unitType = static_cast<UnitType>(_subType);
}

}  // namespace game
