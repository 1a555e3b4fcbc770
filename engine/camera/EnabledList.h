#pragma once
// The enabled components of one kind across worlds, for systems that pick among them (the
// brain's virtual cameras and impulse sources). Entries are weak: a world torn down runs no
// disable hooks, so its dead entries leave at the next listing.
#include <algorithm>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {

template <class T>
class EnabledList {
public:
    void Add(T* c) { entries_.push_back(Ref<T>(c)); }
    void Remove(T* c) {
        entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [c](const Ref<T>& e) { return !e || e.get() == c; }),
                       entries_.end());
    }
    // Those of `world`, in enable order, into `out` (cleared first).
    void List(const World& world, std::vector<T*>& out) {
        out.clear();
        entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Ref<T>& e) { return !e; }), entries_.end());
        for (const Ref<T>& e : entries_)
            if (&e->world() == &world) out.push_back(e.get());
    }

private:
    std::vector<Ref<T>> entries_;
};

}  // namespace engine
