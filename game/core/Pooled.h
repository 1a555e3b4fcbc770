#pragma once
// Base of everything the object pool hands out. An instance is free while its object is not
// active in the hierarchy, wherever it lies.
#include "engine/Component.h"

namespace game {

class ObjectPool;

class Pooled : public engine::Component {
public:
    // Called by the pool once per instance, right after making it.
    virtual void OnInstantiated(ObjectPool& pool) = 0;
    // Called by the pool at every hand-out, including the one that made the instance.
    virtual void OnTakeFromPool() = 0;
    // Called by the instance itself when done: deactivates it (and, where the kind needs
    // it, moves it back under the pool). The pool never calls it.
    virtual void BackToPool() = 0;
};

}  // namespace game
