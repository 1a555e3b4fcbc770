#pragma once
// The analytics settings of the run and the level scene's analytics controller.
#include <memory>

#include "engine/World.h"

namespace game {
class Deps;
class AttributionSettings;
class SocialNetworkSettings;
}  // namespace game

namespace content {

// Made once per run, like every settings asset.
std::shared_ptr<const game::AttributionSettings> AttributionAppSettings();
std::shared_ptr<const game::SocialNetworkSettings> SocialNetworkAppSettings();

// The scene's "AnalyticsController" object.
void AddAnalyticsController(engine::World& world, const std::shared_ptr<game::Deps>& deps);

}  // namespace content
