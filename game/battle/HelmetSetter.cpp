/*
 * Applies one randomly drawn helmet row to the authored renderer, once, at creation.
 */
#include "game/battle/HelmetSetter.h"

#include "engine/Random.h"
#include "engine/Transform.h"

namespace game {

void HelmetSetter::OnCreate() {
    engine::MeshRenderer* r = mesh.get();
    // Checked before the draw, as an empty list has no row to index.
    if (helmets.empty() || !r) return;
    const HelmetSettings& h = helmets[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(helmets.size())))];
    h.mesh.ApplyTo(*r);
    r->transform().SetLocalPosition(h.localPos);
}

}  // namespace game
