/*
 * Reduces a set of weighted targets to a centre, a radius around it and the camera distance that
 * fits them in view. Members with a lost target or no positive weight are skipped throughout, so
 * targets may disappear while the group is in use.
 */
#include "engine/camera/TargetGroup.h"

#include <algorithm>
#include <cmath>

namespace engine {

int TargetGroup::FindMember(const Transform* t) const {
    // Without this, a null argument would match a member whose target is gone.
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
    // Weights 1 and 3 at x = 0 and x = 4 give x = 3. With no weight at all, the group's own
    // position stands in.
    return total > 0 ? sum / total : transform().Position();
}

float TargetGroup::Extent() const {
    const Vector3 c = Center();
    float extent = 0;
    for (const Member& m : members) {
        Transform* t = m.target.get();
        if (!t || m.weight <= 0) continue;
        // A weight below 1 scales the member's reach, so it can fade in: distance 4, radius 1,
        // weight 0.5 counts as 2.5.
        extent = std::max(extent, (glm::length(t->Position() - c) + m.radius) * std::min(m.weight, 1.0f));
    }
    return extent;
}

float TargetGroup::FramingDistance(const Vector3& center, const Quaternion& view, float tanHalfWidth,
                                   float tanHalfHeight) const {
    const Vector3 right = view * Vector3(1, 0, 0), up = view * Vector3(0, 1, 0), forward = view * Vector3(0, 0, 1);
    float d = 0;
    for (const Member& m : members) {
        Transform* t = m.target.get();
        if (!t || m.weight <= 0) continue;
        const float w = std::min(m.weight, 1.0f);
        const Vector3 o = (t->Position() - center) * w;
        const float r = m.radius * w, ahead = glm::dot(o, forward);
        // Half the view's width at a member's depth is (d + ahead) * tanHalfWidth, solved here for
        // d. A member 3 to the right with radius 1, 2 ahead and a tangent of 0.5 needs 4 / 0.5 - 2
        // = 6. Both tangents must be above zero.
        d = std::max({d, (std::abs(glm::dot(o, right)) + r) / tanHalfWidth - ahead,
                      (std::abs(glm::dot(o, up)) + r) / tanHalfHeight - ahead});
    }
    return d;
}

}  // namespace engine
