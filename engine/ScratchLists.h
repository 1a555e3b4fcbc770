#pragma once
// Lists lent out for the length of one call and given back, so per-call gathering reuses
// storage once the deepest nesting of calls has been seen (a hook may start the same call again).
#include <utility>
#include <vector>

namespace engine {

template <class T>
class ScratchLists {
public:
    std::vector<T> Take() {
        if (free_.empty()) return {};
        std::vector<T> v = std::move(free_.back());
        free_.pop_back();
        return v;
    }
    void Give(std::vector<T>&& v) {
        v.clear();
        free_.push_back(std::move(v));
    }

private:
    std::vector<std::vector<T>> free_;
};

}  // namespace engine
