#pragma once
// A scene object: name, active flag, layer, parent and children, a transform and components.
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include <functional>

#include "engine/Assert.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {

struct ObjectTemplate;
class Transform;
class World;

class SceneObject : public Object {
public:
    ~SceneObject() override;

    const std::string& Name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const;
    void SetActive(bool on);

    int Layer() const { return layer_; }
    void SetLayer(int layer);

    Transform& transform() const { return *transform_; }
    World& world() const { return *world_; }

    SceneObject* Parent() const { return parent_; }
    const std::vector<SceneObject*>& Children() const { return children_; }
    // Place among the parent's children (or the scene's top-level objects); later siblings
    // draw on top in the UI.
    int SiblingIndex() const;
    // Moves to that place, clamped to the range; the others keep their order.
    void SetSiblingIndex(int index);
    // Child by a path of names separated by '/', relative to this object.
    SceneObject* Find(std::string_view path) const;
    // Path of names from the root, e.g. "Level/UnitField/Cell 3".
    std::string Path() const;

    bool IsDestroyed() const { return destroyed_; }
    void SetSurviveLoads(bool on) { surviveLoads_ = on; }

    // The template this object was made from, if any (a copy is a fresh build of it).
    const std::shared_ptr<const ObjectTemplate>& Template() const { return template_; }

    template <class T, class... A>
    T& AddComponent(A&&... args) {
        auto c = std::make_unique<T>(std::forward<A>(args)...);
        T& ref = *c;
        static_cast<Component&>(ref).hooks_ = Component::HooksOf<T>();
        Attach(std::move(c));
        return ref;
    }
    // The last lookup is kept: components are only ever added at the end, so a class's first
    // component stays first (a hit holds for good) and a miss holds until one is added. A
    // contact hook asking every step, or many asking of one object, walks the list once.
    template <class T>
    T* GetComponent() const {
        if (lookup_.type == &typeid(T) && (lookup_.hit || lookup_.count == components_.size()))
            return static_cast<T*>(const_cast<void*>(lookup_.hit));
        T* found = nullptr;
        for (auto& c : components_)
            if ((found = dynamic_cast<T*>(c.get()))) break;
        lookup_ = {&typeid(T), found, components_.size()};
        return found;
    }
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (includeInactive || ActiveInHierarchy())
            if (T* t = GetComponent<T>()) return t;
        for (auto* ch : children_)
            if (T* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) return;
        GetComponents(out);
        for (auto* ch : children_) ch->GetComponentsInChildren(out, includeInactive);
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
    // The hooks the classes of its components override (Component::Hooks), of every component
    // added so far: an object none of whose components hears contacts is passed at once.
    uint8_t ComponentHooks() const { return componentHooks_; }

private:
    friend class World;
    friend class Transform;
    SceneObject() = default;
    void Attach(std::unique_ptr<Component> c);

    std::string name_;
    bool activeSelf_ = true;
    int layer_ = 0;
    bool destroyed_ = false;
    bool surviveLoads_ = false;
    World* world_ = nullptr;
    SceneObject* parent_ = nullptr;
    std::vector<SceneObject*> children_;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    uint8_t componentHooks_ = 0;
    std::shared_ptr<const ObjectTemplate> template_;
    struct Lookup {
        const std::type_info* type = nullptr;
        const void* hit = nullptr;
        size_t count = 0;  // of components when it missed
    };
    mutable Lookup lookup_;
};

// A template: a builder function that fills a fresh root object with components and children.
struct ObjectTemplate {
    std::string name;
    std::function<void(SceneObject& root)> build;
    Vector3 position{0, 0, 0};
    Quaternion rotation{1, 0, 0, 0};
};
using TemplateRef = std::shared_ptr<const ObjectTemplate>;

inline TemplateRef MakeTemplate(std::string name, std::function<void(SceneObject&)> build,
                                Vector3 pos = {0, 0, 0}, Quaternion rot = {1, 0, 0, 0}) {
    auto t = std::make_shared<ObjectTemplate>();
    t->name = std::move(name);
    t->build = std::move(build);
    t->position = pos;
    t->rotation = rot;
    return t;
}

}  // namespace engine
