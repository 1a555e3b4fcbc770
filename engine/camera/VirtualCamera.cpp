/*
 * Places and turns a virtual camera's transform each frame, and keeps one process-wide list of
 * enabled cameras that is read per world. UpdateState drives the rest: it resolves a path target,
 * moves the transform, then turns it and stores the resulting pose. Moving comes first because the
 * look direction is measured from the new position. Framing a group uses the rotation held on
 * entry, so with LookAt it works from the previous update's aim.
 */
#include "engine/camera/VirtualCamera.h"

#include <cmath>

#include "engine/Camera.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/camera/EnabledList.h"
#include "engine/camera/TargetGroup.h"

namespace engine {

namespace {
// Enabled virtual cameras of every world; few, and only touched on enable and disable.
EnabledList<VirtualCamera>& Cameras() {
    static EnabledList<VirtualCamera> cameras;
    return cameras;
}
uint64_t gNextStamp = 1;
}  // namespace

CameraState CameraState::Lerp(const CameraState& a, const CameraState& b, float t) {
    t = math::Clamp01(t);
    return {math::Lerp(a.position, b.position, t), glm::slerp(a.rotation, b.rotation, t),
            math::Lerp(a.fieldOfView, b.fieldOfView, t)};
}

void VirtualCamera::OnEnable() {
    stamp_ = gNextStamp++;
    // Makes the next update jump to the wanted position instead of gliding there from wherever the
    // camera was left.
    placed_ = false;
    state_ = {transform().Position(), transform().Rotation(), fieldOfView};
    Cameras().Add(this);
}

void VirtualCamera::OnDisable() {
    Cameras().Remove(this);
}

void VirtualCamera::ListEnabled(const World& world, std::vector<VirtualCamera*>& out) {
    Cameras().List(world, out);
}

bool VirtualCamera::HasFollowTarget() const { return group || follow; }
bool VirtualCamera::HasLookTarget() const { return group || lookAt; }

Vector3 VirtualCamera::LookPoint() const {
    if (TargetGroup* g = group.get()) return g->Center() + targetOffset;
    if (Transform* t = lookAt.get()) return t->Position() + targetOffset;
    return transform().Position() + transform().Forward();
}

Vector3 VirtualCamera::WantedPosition() const {
    switch (body) {
        case Body::Fixed: break;
        case Body::Follow:
            if (TargetGroup* g = group.get()) return g->Center() + followOffset;
            if (Transform* t = follow.get()) return t->Position() + followOffset;
            break;
        case Body::FrameGroup:
            if (TargetGroup* g = group.get(); g && g->HasWeight()) {
                // The clamps keep both tangents finite and above zero. At 60 degrees and a framing
                // of 0.6, tanHeight is 0.577 * 0.6 = 0.346.
                const float halfFov = glm::radians(std::clamp(fieldOfView, 1.0f, 170.0f)) * 0.5f;
                const float tanHeight = std::tan(halfFov) * std::clamp(groupFraming, 0.05f, 1.0f);
                // The width from the screen the main camera draws to: on a portrait screen it
                // is the narrower side that must hold the group.
                const Camera* cam = world().MainCamera();
                const float aspect = cam ? cam->Aspect() : 1.0f;
                const Vector3 aim = g->Center() + targetOffset;
                float d = g->FramingDistance(aim, transform().Rotation(), tanHeight * aspect, tanHeight);
                // The bounds win over the framing: a group needing more than maxDistance spills
                // past its share of the view.
                d = std::clamp(d, minDistance, maxDistance);
                return aim - transform().Forward() * d;
            }
            break;
    }
    return transform().Position();
}

void VirtualCamera::ResolveTargetPath() {
    // Either target being set ends the lookup; until then it repeats at every update.
    if (targetPath.empty() || follow || lookAt) return;
    if (SceneObject* o = world().Find(targetPath)) follow = lookAt = &o->transform();
}

const CameraState& VirtualCamera::UpdateState(float dt) {
    ResolveTargetPath();
    Transform& t = transform();
    if (body != Body::Fixed && HasFollowTarget()) {
        const Vector3 wanted = WantedPosition();
        if (!placed_ || damping <= 0) {
            t.SetPosition(wanted);
        } else if (dt > 0) {
            // Exponential, so the pace does not depend on frame rate: with damping 0.5, a dt of
            // 0.1 closes 18% of the gap.
            const float k = 1 - std::exp(-dt / damping);
            t.SetPosition(math::Lerp(t.Position(), wanted, k));
        }
        placed_ = true;
    }
    if (aim == Aim::LookAt && HasLookTarget()) {
        const Vector3 to = LookPoint() - t.Position();
        // Within 0.0001 units of the point there is no usable direction, so the rotation stays.
        if (glm::dot(to, to) > 1e-8f) t.SetRotation(math::LookRotation(to));
    }
    state_ = {t.Position(), t.Rotation(), fieldOfView};
    return state_;
}

}  // namespace engine
