/*
 * Replaces the sword's local scale with 1.5 on every axis at initialisation.
 */
#include "game/battle/Sword.h"

#include "engine/Transform.h"

namespace game {

void Sword::OnInit() { transform().SetLocalScale(engine::Vector3(1.5f)); }

}  // namespace game
