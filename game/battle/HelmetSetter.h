#pragma once
// Chooses a random helmet when the fighter is made: the helmet renderer's shape and the
// helmet object's local position for it. An empty list leaves the helmet as authored.
#include <vector>

#include "engine/Component.h"
#include "engine/Material.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "game/battle/MeshShape.h"

namespace game {

struct HelmetSettings {
    MeshShape mesh;
    engine::Vector3 localPos{0, 0, 0};
};

class HelmetSetter : public engine::Component {
public:
    std::vector<HelmetSettings> helmets;       // authored
    engine::Ref<engine::MeshRenderer> mesh;    // authored: the renderer that shows the helmet

    void OnCreate() override;
};

}  // namespace game
