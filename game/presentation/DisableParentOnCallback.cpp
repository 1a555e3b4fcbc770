/*
 * Answers the particles-stopped callback by switching off the parent's object; without a parent
 * nothing happens.
 */
#include "game/presentation/DisableParentOnCallback.h"

#include "engine/SceneObject.h"
#include "engine/Transform.h"

namespace game {

void DisableParentOnCallback::OnParticlesStopped() {
    if (engine::Transform* parent = transform().Parent()) parent->object().SetActive(false);
}

}  // namespace game
