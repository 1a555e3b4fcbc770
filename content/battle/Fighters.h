#pragma once
// The fighters' figures: one builder for every kind, used by the unit piece templates (the
// figures on the board are the player's fighters) and by the enemy templates.
//
// A fighter's root carries the pairing capsule (trigger, on the side's layer), the kinematic
// body the state machine moves, the animator and the fighter's components. Under it: the rig's
// bones (animated), and one "Limb <bone>" object per ragdoll limb with its body, capsule and
// mesh (limb names never repeat a bone's, since the animator finds bones by name); the helmet
// sits on the head limb, the weapon hand's prop root on the bone "Hand.R".
#include "engine/Math.h"
#include "engine/SceneObject.h"
#include "game/core/Enums.h"

namespace game {
class BaseFighter;
}

namespace content {

enum class FighterKind { viking, centurion, samurai, army, enemyBrawler, enemySwordsman };

// The figure a unit type's pieces carry.
FighterKind KindOf(game::UnitType type);

// Dresses `root` as a fighter of `kind` at `scale` (1: the rig's size) and returns its
// PlayerFighter (unit kinds) or EnemyFighter (enemy kinds).
game::BaseFighter& BuildFighter(engine::SceneObject& root, FighterKind kind, float scale);

// The enemy kinds' templates, each an EnemyFighter at its root.
engine::TemplateRef EnemyTemplate(FighterKind kind);

}  // namespace content
