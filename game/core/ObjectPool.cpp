/*
 * Finds free instances by a linear scan for an inactive object whose dynamic type equals the
 * requested one, and builds a new one when the scan fails. Each pool entry comes from Make, which
 * prewarming, Reserve and a miss all share and which also records the template's type. Take leaves
 * its result inactive, and thus still free, so a caller must activate it before the next request
 * for that type or it may get the same instance again. TakePlaced does this itself.
 */
#include "game/core/ObjectPool.h"

#include <cxxabi.h>

#include <cstdlib>

#include "engine/Assert.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "game/core/Deps.h"

namespace game {

std::string ObjectPool::PlainTypeName(const std::type_info& type) {
    int status = 0;
    // A null buffer makes the demangler allocate the result with malloc, hence the free below,
    // which also accepts the null of a failed call. The name is copied before that.
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = (status == 0 && demangled) ? demangled : type.name();
    std::free(demangled);
    if (auto pos = name.rfind("::"); pos != std::string::npos) name = name.substr(pos + 2);
    return name;
}

void ObjectPool::OnCreate() {
    if (deps) deps->objectPool = this;
    templateTypes_.assign(templates.size(), std::nullopt);
    // The clamp keeps a negative startAmount from turning into a huge size_t; the loop below then
    // makes nothing.
    pool.reserve(static_cast<size_t>(std::max(startAmount, 0)) * templates.size());
    for (size_t i = 0; i < templates.size(); ++i)
        for (int n = 0; n < startAmount; ++n)
            if (Pooled* p = Make(i)) p->object().SetActive(false);
}

Pooled* ObjectPool::Make(size_t i) {
    if (!ENGINE_VERIFY(templates[i], "pool entry without a template")) return nullptr;
    engine::SceneObject& obj = world().Instantiate(templates[i], &object());
    Pooled* p = obj.GetComponent<Pooled>();
    if (!p) {
        engine::Log::Error("Pool template " + templates[i]->name + " has no pooled component");
        obj.SetActive(false);
        return nullptr;
    }
    // Pooled is polymorphic, so typeid of the object gives the subclass, not Pooled itself.
    templateTypes_[i] = std::type_index(typeid(*p));
    p->OnInstantiated(*this);
    pool.emplace_back(p);
    return p;
}

std::optional<std::type_index> ObjectPool::TemplateType(size_t i) {
    if (templateTypes_.size() != templates.size()) templateTypes_.resize(templates.size());
    if (!templateTypes_[i] && templates[i]) {
        // Not made yet (no prewarm): build it once under an inactive holder, so none of its
        // components is created, read its pooled type, and throw the build away. It never
        // joins the pool.
        engine::SceneObject& holder = world().CreateObject("PoolTemplateProbe");
        holder.SetActive(false);
        engine::SceneObject& probe = world().Instantiate(templates[i], &holder);
        Pooled* p = probe.GetComponent<Pooled>();
        // The typeid(void) entry marks a template already probed without finding a pooled
        // component. It equals no requested type and keeps the probe from running again.
        templateTypes_[i] = p ? std::type_index(typeid(*p)) : std::type_index(typeid(void));
        world().Destroy(&holder);
    }
    return templateTypes_[i];
}

Pooled* ObjectPool::Take(const std::type_info& type) {
    const std::type_index want(type);
    for (auto& ref : pool) {
        Pooled* p = ref.get();
        if (!p || p->object().ActiveInHierarchy()) continue;
        // A subclass of the wanted type does not match. GetFromPool relies on this equality for
        // its unchecked static_cast.
        if (std::type_index(typeid(*p)) != want) continue;
        p->OnTakeFromPool();
        return p;
    }
    // A miss: one new instance from the first template of exactly that type. It is handed
    // out while still active and only then made inactive.
    for (size_t i = 0; i < templates.size(); ++i) {
        if (TemplateType(i) != want) continue;
        Pooled* p = Make(i);
        if (!p) continue;
        p->OnTakeFromPool();
        p->object().SetActive(false);
        return p;
    }
    engine::Log::Error("No " + PlainTypeName(type) + " in pool. Return null");
    return nullptr;
}

void ObjectPool::Reserve(const std::type_info& type, int count) {
    const std::type_index want(type);
    int held = 0;
    // Expired references are not counted, so destroyed instances get replaced.
    for (auto& ref : pool)
        if (Pooled* p = ref.get(); p && std::type_index(typeid(*p)) == want) ++held;
    if (held >= count) return;
    for (size_t i = 0; i < templates.size(); ++i) {
        if (TemplateType(i) != want) continue;
        pool.reserve(pool.size() + static_cast<size_t>(count - held));
        for (; held < count; ++held) {
            Pooled* p = Make(i);
            // A failed Make ends the reservation; what was made so far stays in the pool.
            if (!p) return;
            p->object().SetActive(false);
        }
        return;
    }
    engine::Log::Error("No " + PlainTypeName(type) + " in pool to reserve");
}

Pooled* ObjectPool::TakePlaced(const std::type_info& type, const engine::Vector3& pos, const engine::Quaternion& rot,
                               engine::Transform* parent) {
    Pooled* p = Take(type);
    if (!p) return nullptr;
    engine::Transform& t = p->transform();
    t.SetPosition(pos);
    t.SetRotation(engine::math::OrIdentity(rot));
    if (parent) t.SetParent(parent, true);
    // Activation comes last, so the object is already at its final pose and under its final parent
    // when it becomes active.
    p->object().SetActive(true);
    return p;
}

}  // namespace game
