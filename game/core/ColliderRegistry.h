#pragma once
// A map from collider to pointer target. Keys are collider addresses, but every entry keeps
// weak references to its collider and to its target, so a destroyed collider (whose address
// may be reused later) or a destroyed target is never matched or called.
#include <type_traits>
#include <unordered_map>

#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/SceneObject.h"
#include "engine/physics/Collider.h"

namespace game {

template <class Target>
class ColliderRegistry {
public:
    // Registers `target` under `col`. The target must be an engine object (a component)
    // besides implementing Target. A live entry for the same collider is kept, and the
    // second registration is logged as an error.
    template <class C>
    bool Add(engine::Collider* col, C* target) {
        static_assert(std::is_base_of_v<Target, C> && std::is_base_of_v<engine::Object, C>,
                      "a pointer target is a component implementing the target interface");
        if (!col || !target) return false;
        auto it = entries_.find(col);
        if (it != entries_.end() && Live(it->second)) {
            engine::Log::Error("Collider " + col->object().Name() + " is already registered");
            return false;
        }
        entries_[col] = Entry{engine::Ref<engine::Collider>(col), static_cast<Target*>(target),
                              engine::Ref<engine::Object>(target)};
        return true;
    }
    // The live target registered for `col`, or null.
    Target* Find(const engine::Collider* col) const {
        if (!col) return nullptr;
        auto it = entries_.find(col);
        if (it == entries_.end() || !Live(it->second)) return nullptr;
        return it->second.target;
    }
    bool Contains(const engine::Collider* col) const { return Find(col) != nullptr; }
    void Remove(const engine::Collider* col) { entries_.erase(col); }
    void Clear() { entries_.clear(); }
    // Entries whose collider and target are both alive.
    size_t Count() const {
        size_t n = 0;
        for (auto& [k, e] : entries_)
            if (Live(e)) ++n;
        return n;
    }
    bool Empty() const { return Count() == 0; }

private:
    struct Entry {
        engine::Ref<engine::Collider> collider;
        Target* target = nullptr;
        engine::Ref<engine::Object> owner;
    };
    static bool Live(const Entry& e) { return e.collider && e.owner; }
    std::unordered_map<const engine::Collider*, Entry> entries_;
};

}  // namespace game
