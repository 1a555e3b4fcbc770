#pragma once
// A weighted group of transforms that virtual cameras follow, aim at or frame. Each member has
// a weight (0 leaves it out) and a radius. The centre is the weight-averaged position; the
// extent reaches every member's sphere, each member's reach scaled by its weight up to 1, so
// a member whose weight fades to 0 leaves the framing smoothly instead of with a jump.
// Members whose transform is gone are skipped.
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Transform.h"

namespace engine {

class TargetGroup : public Component {
public:
    struct Member {
        Ref<Transform> target;
        float weight = 1;
        float radius = 0;
    };

    std::vector<Member> members;

    // Index of the member with this transform, or -1.
    int FindMember(const Transform* t) const;
    // Appends a member; the caller checks for duplicates where it must.
    void AddMember(Transform& t, float weight, float radius);

    // False when no live member has a weight above 0.
    bool HasWeight() const;
    // The weighted centre; the group's own position when it has no weight.
    Vector3 Center() const;
    // Radius of a sphere about Center() that holds every weighted member's sphere.
    float Extent() const;
    // How far back from `center` a camera turned to `view` must stand so that every weighted
    // member's sphere lies within the half-width and half-height whose tangents are given
    // (a member ahead of the centre is seen from further away). Offsets and radii are scaled
    // by the weight up to 1, as for the extent.
    float FramingDistance(const Vector3& center, const Quaternion& view, float tanHalfWidth, float tanHalfHeight) const;
};

}  // namespace engine
