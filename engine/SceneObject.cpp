/*
 * Keeps one object's flags, child lookup and sibling order, and leaves all hook running to the
 * World that holds it. An object is active only if it and every ancestor have their own flag on
 * and are not destroyed. SetActive and Attach therefore change the fields here and call the World
 * at the point where its walk reads the right state.
 */
#include "engine/SceneObject.h"

#include <algorithm>

#include "engine/Transform.h"
#include "engine/World.h"

namespace engine {

SceneObject::~SceneObject() = default;

void SceneObject::SetLayer(int layer) {
    ENGINE_ASSERT(layer >= 0 && layer < 32, "layer outside 0..31");
    if (layer == layer_) return;
    layer_ = layer;
    ++world_->layerVersion_;
}

bool SceneObject::ActiveInHierarchy() const {
    for (const SceneObject* o = this; o; o = o->parent_)
        if (!o->activeSelf_ || o->destroyed_) return false;
    return true;
}

// Deactivate must run before the flag is cleared, since its subtree walk skips objects whose own
// flag is off. Activate must run after it is set, because creation skips objects that are not
// active. Under an inactive parent only the flag changes.
void SceneObject::SetActive(bool on) {
    if (destroyed_ || activeSelf_ == on) return;
    bool before = ActiveInHierarchy();
    if (!on && before) world_->Deactivate(this);  // hooks see the object still active
    activeSelf_ = on;
    if (on && ActiveInHierarchy()) world_->Activate(this);
}

// Takes the first living child of each name and doesn't go back to try a later sibling of the same
// name. An empty path gives this object, and so "A/" gives the same result as "A".
SceneObject* SceneObject::Find(std::string_view path) const {
    const SceneObject* cur = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const SceneObject* next = nullptr;
        for (auto* c : cur->children_)
            if (!c->destroyed_ && c->name_ == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        cur = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<SceneObject*>(cur);
}

int SceneObject::SiblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : world_->roots_;
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void SceneObject::SetSiblingIndex(int index) {
    auto& list = parent_ ? parent_->children_ : world_->roots_;
    auto it = std::find(list.begin(), list.end(), this);
    if (it == list.end()) return;
    list.erase(it);
    // The size is taken after the erase: among 4 siblings, index 9 becomes 3, which is the end.
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, this);
}

std::string SceneObject::Path() const {
    if (!parent_) return name_;
    return parent_->Path() + "/" + name_;
}

void SceneObject::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    // The back pointers must be set before OnAttached, which may run the component's creation
    // hooks at once.
    raw->object_ = this;
    raw->transform_ = transform_;
    components_.push_back(std::move(c));
    componentHooks_ |= raw->hooks_;
    world_->OnAttached(raw);
}

}  // namespace engine
