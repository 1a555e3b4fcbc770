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
};

}  // namespace engine
