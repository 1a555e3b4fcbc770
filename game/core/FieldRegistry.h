#pragma once
// The merge fields by kind, in registration order (the portal walks them in that order).
#include <utility>
#include <vector>

#include "engine/Object.h"
#include "game/core/Enums.h"

namespace game {

class FieldController;

class FieldRegistry {
public:
    using Entry = std::pair<MergeableType, engine::Ref<FieldController>>;

    // A second field of a kind that already has one is an error: it is logged and ignored.
    bool Add(MergeableType type, engine::Ref<FieldController> field);
    // The field of a kind, or null.
    FieldController* Find(MergeableType type) const;
    bool Contains(MergeableType type) const { return Find(type) != nullptr; }
    void Clear() { entries_.clear(); }
    size_t Count() const { return entries_.size(); }
    bool Empty() const { return entries_.empty(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

private:
    std::vector<Entry> entries_;
};

}  // namespace game
