#pragma once
// Multicast event. Handlers run in join order; a raise works on the list as it stood
// when the raise began; leaving removes the first occurrence; leaving when absent or
// raising with no handlers does nothing. A handler is identified by its owner and its
// member function (or an explicit tag), so an owner can leave exactly what it joined.
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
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

    Event() = default;
    // A copy holds the same handlers and none of the original's raises in progress.
    Event(const Event& other) { CopyFrom(other); }
    Event& operator=(const Event& other) {
        if (this != &other) {
            Clear();
            CopyFrom(other);
        }
        return *this;
    }
    ~Event() {
        // A handler may destroy the event that called it; the raises still on the stack stop.
        for (Raising* r = raising_; r; r = r->outer) r->destroyed = true;
    }

    // Joins owner->member.
    template <class C>
    void Add(C* owner, void (C::*member)(Args...)) {
        Add(HandlerId::Of(owner, member), [owner, member](Args... a) { (owner->*member)(a...); });
    }
    template <class C>
    void Remove(C* owner, void (C::*member)(Args...)) {
        RemoveId(HandlerId::Of(owner, member));
    }
    // Joins a callable under an explicit identity.
    void Add(HandlerId id, Fn fn) {
        entries_.push_back(std::make_unique<Entry>(Entry{id, std::move(fn), 0}));
        ++live_;
    }
    void RemoveId(const HandlerId& id) {
        for (size_t i = 0; i < entries_.size(); ++i)
            if (entries_[i]->left == 0 && entries_[i]->id == id) {
                Leave(i);
                return;
            }
    }

    // Walks the entries in place: a raise calls the entries that had joined before it began
    // and had not left by then. While any raise runs, leaving only marks the entry (its
    // callable may be the one running); the list is compacted when the outermost raise ends.
    // Entries sit behind pointers so that joins during a raise never move a running callable.
    void Raise(Args... args) {
        if (live_ == 0) return;
        Raising frame{++clock_, raising_, false};
        raising_ = &frame;
        const size_t n = entries_.size();
        for (size_t i = 0; i < n; ++i) {
            Entry& e = *entries_[i];
            if (e.left != 0 && e.left < frame.began) continue;
            e.fn(args...);
            if (frame.destroyed) return;
        }
        raising_ = frame.outer;
        if (!raising_ && live_ != entries_.size())
            std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) { return e->left != 0; });
    }
    void operator()(Args... args) { Raise(args...); }

    void Clear() {
        if (!raising_) {
            entries_.clear();
            live_ = 0;
            return;
        }
        for (size_t i = 0; i < entries_.size(); ++i)
            if (entries_[i]->left == 0) Leave(i);
    }
    size_t Count() const { return live_; }
    bool Empty() const { return live_ == 0; }
    bool Contains(const HandlerId& id) const {
        for (auto& e : entries_)
            if (e->left == 0 && e->id == id) return true;
        return false;
    }

private:
    struct Entry {
        HandlerId id;
        Fn fn;
        uint64_t left;  // 0 while joined; else the clock when it left
    };
    struct Raising {
        uint64_t began;
        Raising* outer;
        bool destroyed;
    };
    void Leave(size_t i) {
        --live_;
        if (raising_)
            entries_[i]->left = ++clock_;
        else
            entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
    }
    void CopyFrom(const Event& other) {
        for (auto& e : other.entries_)
            if (e->left == 0) Add(e->id, e->fn);
    }

    std::vector<std::unique_ptr<Entry>> entries_;
    size_t live_ = 0;
    uint64_t clock_ = 0;
    Raising* raising_ = nullptr;
};

}  // namespace engine
