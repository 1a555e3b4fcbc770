#pragma once
// The battle's weapon card strip at the bottom of the screen, its card template and the
// pictures the cards draw.
#include <memory>

#include "engine/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace game {
class Deps;
}

namespace content {

// The weapon icons and stars, registered once per run.
void RegisterCardSprites();
// One card: background, weapon icon, price, three small stars and a big one (all off), cover.
engine::TemplateRef CardTemplate(const std::shared_ptr<game::Deps>& deps);
// "WeaponCards" under the canvas with its strip, scroll view and row of cards. Returns the
// strip, which keeps touches on it away from the board.
engine::RectTransform& BuildWeaponCards(engine::SceneObject& canvas, const std::shared_ptr<game::Deps>& deps);

}  // namespace content
