#pragma once
// A virtual camera: a pose and a lens the camera brain can show. It sits where its transform
// is, or moves its transform to follow a target or to frame a target group, and turns it as
// authored or to look at a point. Enabled virtual cameras are candidates; the brain shows the
// one of highest priority, the most recently enabled on ties.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Transform.h"

namespace engine {

class TargetGroup;

// What a camera shows: a pose and a vertical field of view.
struct CameraState {
    Vector3 position{0, 0, 0};
    Quaternion rotation{1, 0, 0, 0};
    float fieldOfView = 60;

    static CameraState Lerp(const CameraState& a, const CameraState& b, float t);
};

class VirtualCamera : public Component {
public:
    // Where the camera stands.
    enum class Body : uint8_t {
        Fixed,      // at its own transform
        Follow,     // at the followed point plus followOffset (world axes)
        FrameGroup  // back along its own forward from the group's centre, far enough to hold every member
    };
    // Where it looks.
    enum class Aim : uint8_t {
        Fixed,  // its own rotation
        LookAt  // at the look-at point (a transform, or the group's centre)
    };

    int priority = 10;
    float fieldOfView = 60;
    Body body = Body::Fixed;
    Aim aim = Aim::Fixed;

    // Targets: a transform, or a group (the group wins when both are set).
    Ref<Transform> follow;
    Ref<Transform> lookAt;
    Ref<TargetGroup> group;
    // When follow and lookAt are empty: an object path (World::Find) taken as both once it
    // exists, for targets that are made after the camera (a level's parts).
    std::string targetPath;

    Vector3 followOffset{0, 8, -8};
    // FrameGroup: the share (0..1) of the view's half-width and half-height within which every
    // weighted member lies, and the bounds of the distance back from the group's centre.
    float groupFraming = 0.6f;
    float minDistance = 6;
    float maxDistance = 40;
    Vector3 targetOffset{0, 0, 0};  // added to the target point (group centre or look-at transform)
    // Seconds to close about two thirds of the gap to the wanted position; 0 follows at once.
    float damping = 0;

    void OnEnable() override;
    void OnDisable() override;

    // Moves the transform for this frame (the brain calls it in the late phase) and returns
    // the state. `dt` is the scaled frame time; at 0 nothing moves.
    const CameraState& UpdateState(float dt);
    const CameraState& State() const { return state_; }
    // Increases at every enable: the newest of equal priority is live.
    uint64_t ActivationStamp() const { return stamp_; }

    // The enabled virtual cameras of a world, in enable order.
    static void ListEnabled(const World& world, std::vector<VirtualCamera*>& out);

private:
    void ResolveTargetPath();
    Vector3 WantedPosition() const;
    bool HasFollowTarget() const;
    bool HasLookTarget() const;
    Vector3 LookPoint() const;

    CameraState state_;
    uint64_t stamp_ = 0;
    bool placed_ = false;  // damping starts from the first wanted position, not from the authored one
};

}  // namespace engine
