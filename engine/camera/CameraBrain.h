#pragma once
// Drives the engine camera on its object from the live virtual camera, in the world's late
// phase. The live camera is the enabled virtual camera of highest priority (the most
// recently enabled on ties). When it changes, the brain blends from what it showed to the
// new camera with `defaultBlend` as it stands at that moment; the first camera it ever shows
// is cut to. Running shakes of the world's impulse sources are added last.
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/World.h"
#include "engine/camera/CameraBlend.h"
#include "engine/camera/ImpulseSource.h"
#include "engine/camera/VirtualCamera.h"

namespace engine {

class CameraBrain : public Component {
public:
    CameraBlend defaultBlend;

    void OnEnable() override;
    void OnDisable() override;

    // The camera it shows or blends to now: the enabled one of highest priority.
    VirtualCamera* LiveCamera() const;
    bool IsBlending() const { return blending_; }
    // The blend in progress (meaningful while IsBlending()).
    const CameraBlend& ActiveBlend() const { return blend_; }

    // One late step; public so that tests can drive a brain without its world's phases.
    void LateStep(float dt);

private:
    World::StepId step_ = 0;
    Ref<VirtualCamera> current_;
    bool hasOutput_ = false;
    bool blending_ = false;
    CameraBlend blend_;
    float blendElapsed_ = 0;
    CameraState from_;    // what was shown when the blend began
    CameraState output_;  // before shake
    CameraState shown_;
    mutable std::vector<VirtualCamera*> cameras_;  // reused lists, so a step allocates nothing
    std::vector<ImpulseSource*> sources_;
};

}  // namespace engine
