/*
 * Resets the per-scene part of the shared context and looks up merge fields by kind in a plain
 * list.
 */
#include "game/core/Deps.h"

#include "engine/Log.h"

namespace game {

void Deps::Clear() {
    pointerUp.Clear();
    pointerDown.Clear();
    fields.Clear();
    enemies.clear();
    players.clear();
    onPointerUp.Clear();
    onPointerDown.Clear();
    onStartPressed.Clear();
    onFightBegin.Clear();
    onFighterKilled.Clear();
    onGameEnd.Clear();
    takenObject = nullptr;
    killedThisRound = 0;
}

bool FieldRegistry::Add(MergeableType type, engine::Ref<FieldController> field) {
    // Only the kind is compared, even if the earlier field is gone, so a kind can be registered
    // again only after Clear.
    for (auto& e : entries_)
        if (e.first == type) {
            engine::Log::Error("A merge field of kind " + std::to_string(static_cast<int>(type)) +
                               " is already registered");
            return false;
        }
    entries_.emplace_back(type, std::move(field));
    return true;
}

FieldController* FieldRegistry::Find(MergeableType type) const {
    for (auto& e : entries_)
        if (e.first == type) return e.second.get();
    return nullptr;
}

}  // namespace game
