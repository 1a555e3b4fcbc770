/*
 * Picks the live virtual camera in the late step, blends towards it and writes the result to this
 * object's transform and camera. The unshaken pose is kept apart from the shown one, so a new
 * blend starts from a clean pose and shakes never build up from step to step.
 */
#include "engine/camera/CameraBrain.h"

#include "engine/Camera.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"

namespace engine {

void CameraBrain::OnEnable() {
    step_ = world().AddLateStep([this](float dt) { LateStep(dt); });
}

void CameraBrain::OnDisable() {
    world().RemoveStep(step_);
    step_ = 0;
}

VirtualCamera* CameraBrain::LiveCamera() const {
    // Refills cameras_, which LateStep goes on to update, so this call has to come first there.
    VirtualCamera::ListEnabled(world(), cameras_);
    VirtualCamera* best = nullptr;
    for (VirtualCamera* c : cameras_)
        if (!best || c->priority > best->priority ||
            (c->priority == best->priority && c->ActivationStamp() > best->ActivationStamp()))
            best = c;
    return best;
}

void CameraBrain::LateStep(float dt) {
    VirtualCamera* live = LiveCamera();
    // Every enabled camera keeps its pose current, so a blend reads where the next one is now.
    for (VirtualCamera* c : cameras_) c->UpdateState(dt);

    if (live != current_.get()) {
        blending_ = live && hasOutput_ && !defaultBlend.IsCut();
        if (blending_) {
            blend_ = defaultBlend;
            blendElapsed_ = 0;
            // A change in mid-blend starts from the mixed pose reached so far, so the view does
            // not jump.
            from_ = output_;
        }
        current_ = live;
    } else if (blending_) {
        blendElapsed_ += dt;
    }
    if (!live) return;  // nothing to show: the camera stays as it is

    const CameraState& target = live->State();
    // Tested before the division below. With a time of 2 and 0.5 elapsed, progress is 0.25, which
    // EaseInOut turns into a weight of about 0.16.
    if (blending_ && blendElapsed_ >= blend_.time) blending_ = false;
    output_ = blending_ ? CameraState::Lerp(from_, target, blend_.Evaluate(blendElapsed_ / blend_.time)) : target;
    hasOutput_ = true;

    shown_ = output_;
    ImpulseSource::ListEnabled(world(), sources_);
    const double now = world().time().time;
    for (ImpulseSource* s : sources_) {
        const ImpulseSource::Shake shake = s->Evaluate(now);
        // The offset is in camera axes, so it is turned by the rotation before this source's own
        // angles are added.
        shown_.position += shown_.rotation * shake.offset;
        shown_.rotation = shown_.rotation * math::Euler(shake.angles.x, shake.angles.y, shake.angles.z);
    }

    transform().SetPositionAndRotation(shown_.position, shown_.rotation);
    if (Camera* cam = object().GetComponent<Camera>()) cam->fieldOfView = shown_.fieldOfView;
}

}  // namespace engine
