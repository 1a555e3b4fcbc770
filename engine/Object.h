#pragma once
// Base of everything a weak reference can point to, and the weak reference itself.
// A destroyed object tests as absent through every Ref at once, although its memory
// lives on until the end of the frame.
#include <memory>
#include <string>

#include "engine/Assert.h"

namespace engine {

class Object {
public:
    Object() : alive_(std::make_shared<bool>(true)) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { *alive_ = false; }

    const std::shared_ptr<bool>& AliveToken() const { return alive_; }

protected:
    void MarkDead() { *alive_ = false; }

private:
    std::shared_ptr<bool> alive_;
};

// A weak, generation-safe reference. Tests as false once the target is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : ptr_(p), alive_(p ? p->AliveToken() : nullptr) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) : ptr_(o.get()), alive_(o.get() ? o.get()->AliveToken() : nullptr) {}

    T* get() const { return (alive_ && *alive_) ? ptr_ : nullptr; }
    // Reaching through an absent reference is a bug: test it (or use get()) first.
    T* operator->() const {
        T* p = get();
        ENGINE_ASSERT(p, "reference to a destroyed or missing object");
        return p;
    }
    T& operator*() const {
        T* p = get();
        ENGINE_ASSERT(p, "reference to a destroyed or missing object");
        return *p;
    }
    explicit operator bool() const { return get() != nullptr; }
    // Raw identity of the target, whether or not it is still alive.
    T* raw() const { return ptr_; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }

private:
    T* ptr_ = nullptr;
    std::shared_ptr<bool> alive_;
};

}  // namespace engine
