#pragma once
// Hands out pooled instances by exact type, made in advance from templates and grown by one
// instance per miss. Instances are children of the pool's object and are never destroyed
// by the pool.
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "game/core/Pooled.h"

namespace game {

class Deps;

class ObjectPool : public engine::Component {
public:
    std::shared_ptr<Deps> deps;
    // One template per pooled kind; each root carries a Pooled subclass.
    std::vector<engine::TemplateRef> templates;
    int32_t startAmount = 0;

    void OnCreate() override;

    // A free instance of exactly T (or a new one), returned inactive: the caller activates
    // it. Null, with an error line, when no template makes a T.
    template <class T>
    T* GetFromPool() {
        return static_cast<T*>(Take(typeid(T)));
    }
    // Takes as above, places it at pos/rot (a rotation of four zeros counts as none),
    // re-parents it under `parent` when given (keeping the world pose) and activates it.
    template <class T>
    T* GetFromPool(const engine::Vector3& pos, const engine::Quaternion& rot, engine::Transform* parent) {
        return static_cast<T*>(TakePlaced(typeid(T), pos, rot, parent));
    }

    // Makes instances of exactly T (from its first template) until the pool holds `count` of
    // them, free or in use, the way the creation step prewarms: inactive, OnTakeFromPool not
    // called. So a scene can make ahead what its busiest moment takes at once.
    template <class T>
    void Reserve(int count) {
        Reserve(typeid(T), count);
    }

    // Every instance made, in the order of making.
    const std::vector<engine::Ref<Pooled>>& Instances() const { return pool; }

    // The class name without namespaces, as the error line gives it.
    static std::string PlainTypeName(const std::type_info& type);

private:
    Pooled* Take(const std::type_info& type);
    void Reserve(const std::type_info& type, int count);
    Pooled* TakePlaced(const std::type_info& type, const engine::Vector3& pos, const engine::Quaternion& rot,
                       engine::Transform* parent);
    // Makes one instance of template i as a child of the pool; learns the template's type.
    Pooled* Make(size_t i);
    // The pooled type of template i (typeid(void) when it has none), learnt without adding
    // to the pool when none of it has been made yet.
    std::optional<std::type_index> TemplateType(size_t i);

    std::vector<engine::Ref<Pooled>> pool;
    // The type of each template's pooled component, known once one instance has been made.
    std::vector<std::optional<std::type_index>> templateTypes_;
};

}  // namespace game
