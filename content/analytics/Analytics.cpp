/*
 * Supplies the attribution and social network settings as shared read-only objects, and sets up
 * the scene object whose controller uses the deps and the attribution settings.
 */
#include "content/analytics/Analytics.h"

#include "game/analytics/AnalyticsController.h"
#include "game/analytics/AnalyticsSettings.h"

namespace content {

std::shared_ptr<const game::AttributionSettings> AttributionAppSettings() {
    // The lambda runs on the first call only; later calls return the same object, which can no
    // longer be changed through this pointer once filled.
    static const std::shared_ptr<const game::AttributionSettings> s = [] {
        auto a = std::make_shared<game::AttributionSettings>();
        a->name = "AttributionSettings";
        a->appToken = "k7q2m9x4w1pz";
        return a;
    }();
    return s;
}

std::shared_ptr<const game::SocialNetworkSettings> SocialNetworkAppSettings() {
    static const std::shared_ptr<const game::SocialNetworkSettings> s = [] {
        auto n = std::make_shared<game::SocialNetworkSettings>();
        n->name = "SocialNetworkSettings";
        n->appId = "482915730166204";
        n->appName = "Merge Battle";
        n->initFrames = 3;
        return n;
    }();
    return s;
}

// The settings are fetched here, so a first call also builds them; a later scene's controller
// shares that same object.
void AddAnalyticsController(engine::World& world, const std::shared_ptr<game::Deps>& deps) {
    auto& controller = world.CreateObject("AnalyticsController").AddComponent<game::AnalyticsController>();
    controller.deps = deps;
    controller.attribution = AttributionAppSettings();
}

}  // namespace content
