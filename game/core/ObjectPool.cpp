#include "game/core/ObjectPool.h"

#include <cxxabi.h>

#include <cstdlib>

#include "engine/Log.h"
#include "engine/World.h"
#include "game/core/Deps.h"

namespace game {

std::string ObjectPool::PlainTypeName(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = (status == 0 && demangled) ? demangled : type.name();
    std::free(demangled);
    if (auto pos = name.rfind("::"); pos != std::string::npos) name = name.substr(pos + 2);
    return name;
}

void ObjectPool::OnCreate() {
    if (deps) deps->objectPool = this;
    templateTypes_.assign(templates.size(), std::nullopt);
    pool.reserve(static_cast<size_t>(std::max(startAmount, 0)) * templates.size());
    for (size_t i = 0; i < templates.size(); ++i)
        for (int n = 0; n < startAmount; ++n)
            if (Pooled* p = Make(i)) p->object().SetActive(false);
}

Pooled* ObjectPool::Make(size_t i) {
    if (!templates[i]) return nullptr;
    engine::SceneObject& obj = world().Instantiate(templates[i], &object());
    Pooled* p = obj.GetComponent<Pooled>();
    if (!p) {
        engine::Log::Error("Pool template " + templates[i]->name + " has no pooled component");
        obj.SetActive(false);
        return nullptr;
    }
    templateTypes_[i] = std::type_index(typeid(*p));
    p->OnInstantiated(*this);
    pool.emplace_back(p);
    return p;
}

Pooled* ObjectPool::Take(const std::type_info& type) {
    const std::type_index want(type);
    for (auto& ref : pool) {
        Pooled* p = ref.get();
        if (!p || p->object().ActiveInHierarchy()) continue;
        if (std::type_index(typeid(*p)) != want) continue;
        p->OnTakeFromPool();
        return p;
    }
    // A miss: one new instance from the first template of exactly that type. A template
    // whose type is not known yet (none of it made so far) has to be built to learn it;
    // when it turns out to be of another kind, its instance simply joins the pool as free.
    for (size_t i = 0; i < templates.size(); ++i) {
        if (templateTypes_[i] && *templateTypes_[i] != want) continue;
        Pooled* p = Make(i);
        if (!p) continue;
        p->object().SetActive(false);
        if (std::type_index(typeid(*p)) != want) continue;
        p->OnTakeFromPool();
        return p;
    }
    engine::Log::Error("No " + PlainTypeName(type) + " in pool. Return null");
    return nullptr;
}

Pooled* ObjectPool::TakePlaced(const std::type_info& type, const engine::Vector3& pos, const engine::Quaternion& rot,
                               engine::Transform* parent) {
    Pooled* p = Take(type);
    if (!p) return nullptr;
    engine::Transform& t = p->transform();
    t.SetPosition(pos);
    t.SetRotation(engine::math::OrIdentity(rot));
    if (parent) t.SetParent(parent, true);
    p->object().SetActive(true);
    return p;
}

}  // namespace game
