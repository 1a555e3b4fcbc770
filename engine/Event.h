#pragma once
// Multicast event. Handlers run in join order; a raise works on the list as it stood
// when the raise began; leaving removes the first occurrence; leaving when absent or
// raising with no handlers does nothing. A handler is identified by its owner and its
// member function (or an explicit tag), so an owner can leave exactly what it joined.
#include <array>
#include <cstring>
#include <functional>
#include <vector>

namespace engine {

struct HandlerId {
    const void* owner = nullptr;
    std::array<unsigned char, 16> key{};
    bool operator==(const HandlerId&) const = default;

    template <class C, class M>
    static HandlerId Of(const C* owner, M member) {
        static_assert(sizeof(M) <= 16, "member pointer too large");
        HandlerId id;
        id.owner = owner;
        std::memcpy(id.key.data(), &member, sizeof(M));
        return id;
    }
    static HandlerId Tagged(const void* owner, int tag) {
        HandlerId id;
        id.owner = owner;
        std::memcpy(id.key.data(), &tag, sizeof(tag));
        id.key[15] = 0xA5;  // keeps tags apart from member pointers
        return id;
    }
};

template <class... Args>
class Event {
public:
    using Fn = std::function<void(Args...)>;

    // Joins owner->member.
    template <class C>
    void Add(C* owner, void (C::*member)(Args...)) {
        entries_.push_back({HandlerId::Of(owner, member), [owner, member](Args... a) { (owner->*member)(a...); }});
    }
    template <class C>
    void Remove(C* owner, void (C::*member)(Args...)) {
        RemoveId(HandlerId::Of(owner, member));
    }
    // Joins a callable under an explicit identity.
    void Add(HandlerId id, Fn fn) { entries_.push_back({id, std::move(fn)}); }
    void RemoveId(const HandlerId& id) {
        for (auto it = entries_.begin(); it != entries_.end(); ++it)
            if (it->id == id) {
                entries_.erase(it);
                return;
            }
    }

    void Raise(Args... args) {
        if (entries_.empty()) return;
        // Snapshot, so joins and leaves during the raise apply from the next raise on.
        std::vector<Entry> snapshot = entries_;
        for (auto& e : snapshot) e.fn(args...);
    }
    void operator()(Args... args) { Raise(args...); }

    void Clear() { entries_.clear(); }
    size_t Count() const { return entries_.size(); }
    bool Empty() const { return entries_.empty(); }
    bool Contains(const HandlerId& id) const {
        for (auto& e : entries_)
            if (e.id == id) return true;
        return false;
    }

private:
    struct Entry {
        HandlerId id;
        Fn fn;
    };
    std::vector<Entry> entries_;
};

}  // namespace engine
