#include "engine/camera/TargetGroup.h"

#include <algorithm>

namespace engine {

int TargetGroup::FindMember(const Transform* t) const {
    if (!t) return -1;
    for (size_t i = 0; i < members.size(); ++i)
        if (members[i].target.get() == t) return static_cast<int>(i);
    return -1;
}

void TargetGroup::AddMember(Transform& t, float weight, float radius) { members.push_back({Ref<Transform>(&t), weight, radius}); }

bool TargetGroup::HasWeight() const {
    for (const Member& m : members)
        if (m.weight > 0 && m.target) return true;
    return false;
}

Vector3 TargetGroup::Center() const {
    Vector3 sum{0, 0, 0};
    float total = 0;
    for (const Member& m : members) {
        Transform* t = m.target.get();
        if (!t || m.weight <= 0) continue;
        sum += t->Position() * m.weight;
        total += m.weight;
    }
    return total > 0 ? sum / total : transform().Position();
}

float TargetGroup::Extent() const {
    const Vector3 c = Center();
    float extent = 0;
    for (const Member& m : members) {
        Transform* t = m.target.get();
        if (!t || m.weight <= 0) continue;
        extent = std::max(extent, (glm::length(t->Position() - c) + m.radius) * std::min(m.weight, 1.0f));
    }
    return extent;
}

}  // namespace engine
