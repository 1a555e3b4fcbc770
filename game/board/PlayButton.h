#pragma once
// The start control: a release over it ends the merge phase, once a unit piece has been
// produced in the level scene. It works once: its collider goes off.
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Collider.h"
#include "game/core/IPointerUp.h"

namespace game {

class LevelController;

class PlayButton : public engine::Component, public IPointerUp {
public:
    engine::Ref<LevelController> level;
    engine::Ref<engine::Collider> col;
    engine::Ref<engine::Animator> anim;  // has the trigger "start"

    void OnFirstFrame() override;
    void OnPointerUp() override;
};

}  // namespace game
