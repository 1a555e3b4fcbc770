#pragma once
// Chooses a random skin when the fighter is made. The body is drawn by several limb
// renderers, so a skin row holds, per listed renderer in order, its shape and its material;
// a row shorter than the list leaves the rest as authored. No rows: the model as authored.
#include <vector>

#include "engine/Component.h"
#include "engine/Material.h"
#include "engine/Object.h"
#include "game/battle/MeshShape.h"

namespace game {

struct FighterModelData {
    std::vector<MeshShape> mesh;
    std::vector<engine::MaterialRef> mat;
};

class ModelChanger : public engine::Component {
public:
    std::vector<engine::Ref<engine::MeshRenderer>> rend;  // authored
    std::vector<FighterModelData> skins;                 // authored

    void OnCreate() override;
};

}  // namespace game
