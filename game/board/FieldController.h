#pragma once
// A merge field: one kind of piece and its authored, ordered cells. A cell's index in
// `cells` is the cell number of the save file's board rows.
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "game/core/Enums.h"

namespace game {

class LevelController;
class CellController;

class FieldController : public engine::Component {
public:
    engine::Ref<LevelController> level;
    MergeableType type = MergeableType::weapon;
    std::vector<engine::Ref<CellController>> cells;

    // The portal restores the board at its first frame and needs both fields registered
    // with their cells stamped by then: fields take their first frame earlier than the
    // default order of every other board component.
    int ExecutionOrder() const override { return -100; }
    void OnFirstFrame() override;

    // Free cells in list order, as a new list.
    std::vector<CellController*> GetEmptyCells() const;
};

}  // namespace game
