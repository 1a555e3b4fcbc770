#pragma once
// Reports every level start and result, with the level, to the social network SDK, starts the
// attribution SDK at every level scene's start, and stops game time while the social network
// SDK hides the game. Every level scene brings one controller and each survives scene loads;
// the first of the run is `instance`, through which the scene root reports level starts.
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "game/analytics/SocialNetworkSdk.h"

namespace game {

class Deps;
class AttributionSettings;

class AnalyticsController : public engine::Component {
public:
    std::shared_ptr<Deps> deps;                          // authored
    std::shared_ptr<const AttributionSettings> attribution;  // authored: the app token
    static inline engine::Ref<AnalyticsController> instance;  // the first controller of the run
    AppEventParams levelParams;  // emptied and refilled by every report

    static constexpr const char* levelStarted = "Level Started";
    static constexpr const char* win = "Win";
    static constexpr const char* lose = "Lose";
    static constexpr const char* level = "Level";

    void OnCreate() override;
    void OnFirstFrame() override;

    void OnLevelStart();
    // The game-end handler.
    void OnLevelFinished(bool b);
    void StartAttribution();
    void StartSocialNetwork();
    void InitCallback();
    void OnHideGame(bool isGameShown);

private:
    // Starts the send and returns at once.
    void LogEvent(const std::string& eventName, AppEventParams& eventParams);
    // Waits for the SDK, then sends the table as it stands then.
    engine::Routine _LogEvent(std::string eventName, AppEventParams& eventParams);
    void Report(const char* eventName);
};

}  // namespace game
