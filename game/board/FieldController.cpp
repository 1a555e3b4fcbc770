#include "game/board/FieldController.h"

#include "engine/Assert.h"
#include "game/board/CellController.h"
#include "game/core/Deps.h"
#include "game/battle/LevelController.h"

namespace game {

void FieldController::OnFirstFrame() {
    LevelController* l = level.get();
    if (!ENGINE_VERIFY(l && l->deps, "field without its level")) return;
    // A second field of a kind is refused (and logged) by the registry; it stamps nothing.
    if (!l->deps->fields.Add(type, engine::Ref<FieldController>(this))) return;
    for (auto& c : cells)
        if (c) c->type = type;
}

std::vector<CellController*> FieldController::GetEmptyCells() const {
    std::vector<CellController*> out;
    for (auto& c : cells)
        if (c && !c->occupied()) out.push_back(c.get());
    return out;
}

}  // namespace game
