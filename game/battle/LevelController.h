#pragma once
// Root of the level template: the player portal's parts and the shared context for the
// level's own components, which reach Deps only through it.
#include <memory>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/physics/Collider.h"

namespace game {

class Deps;
class PlayerPortalParticlesSpawner;

class LevelController : public engine::Component {
public:
    struct PlayerPortalSettings {
        engine::Ref<engine::Collider> col;  // the portal's tap collider
        engine::Ref<engine::Transform> throwPoint;
        engine::Ref<PlayerPortalParticlesSpawner> particlesSpawner;
        engine::Ref<engine::Transform> playerPortalUIPosition;
    };

    PlayerPortalSettings playerPortalSettings;
    std::shared_ptr<Deps> deps;  // set by Init

    // Called once by the scene root right after creating the level.
    void Init(std::shared_ptr<Deps> _deps);
};

}  // namespace game
