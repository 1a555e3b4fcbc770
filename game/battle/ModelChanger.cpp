/*
 * Draws one skin per fighter at creation, so all its limbs are dressed from the same row.
 */
#include "game/battle/ModelChanger.h"

#include "engine/Random.h"

namespace game {

void ModelChanger::OnCreate() {
    if (skins.empty()) return;
    const FighterModelData& skin = skins[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(skins.size())))];
    for (size_t i = 0; i < rend.size(); ++i) {
        engine::MeshRenderer* r = rend[i].get();
        if (!r) continue;
        // Shapes and materials are bounded separately: with 3 shapes and 1 material, the second
        // renderer changes shape but keeps its material.
        if (i < skin.mesh.size()) skin.mesh[i].ApplyTo(*r);
        if (i < skin.mat.size()) r->SetSharedMaterial(skin.mat[i]);
    }
}

}  // namespace game
