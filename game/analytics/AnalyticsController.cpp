/*
 * Connects the game's level events to the two analytics services. The first frame starts both
 * services and subscribes to the game's end. Each report then fills the shared levelParams and
 * starts a routine that waits for the social network SDK before it sends.
 */
#include "game/analytics/AnalyticsController.h"

#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "game/analytics/AnalyticsSettings.h"
#include "game/analytics/AttributionSdk.h"
#include "game/core/Deps.h"
#include "game/core/SaveFile.h"

namespace game {

void AnalyticsController::OnCreate() {
    // Later controllers leave the first one in place.
    if (!instance) instance = this;
    object().SetSurviveLoads(true);
}

void AnalyticsController::OnFirstFrame() {
    StartAttribution();
    StartSocialNetwork();
    if (deps) deps->onGameEnd.Add(this, &AnalyticsController::OnLevelFinished);
}

void AnalyticsController::Report(const char* eventName) {
    levelParams.clear();
    // A saved level of 4 is reported as 5, and a missing save as 1; the saturating sum can't
    // overflow.
    levelParams[level] = SaturatingAdd(deps && deps->save ? deps->save->level : 0, 1);
    LogEvent(eventName, levelParams);
}

void AnalyticsController::OnLevelStart() { Report(levelStarted); }

void AnalyticsController::OnLevelFinished(bool b) { Report(b ? win : lose); }

void AnalyticsController::LogEvent(const std::string& eventName, AppEventParams& eventParams) {
    StartRoutine(_LogEvent(eventName, eventParams));
}

// The name is taken by value because the routine outlives the caller's string. The table is held
// by reference, so it must live as long as the routine does; levelParams is a member for that.
engine::Routine AnalyticsController::_LogEvent(std::string eventName, AppEventParams& eventParams) {
    co_await engine::NextUpdate{};
    while (!SocialNetworkSdk::IsInitialized()) co_await engine::NextFrame{};
    SocialNetworkSdk::LogAppEvent(eventName, std::nullopt, eventParams);
}

void AnalyticsController::StartAttribution() {
    // Without settings the token is empty, and the start is still made.
    AttributionConfig config(attribution ? attribution->appToken : std::string(), AttributionEnvironment::Production, true);
    config.SetLogLevel(AttributionLogLevel::Info);
    config.SetSendInBackground(true);
    engine::SceneObject& host = world().CreateObject(AttributionSdk::kHostName);
    {
        engine::World::Batch batch(world());
        host.AddComponent<AttributionSdk>();
    }
    AttributionSdk::Start(config);
}

void AnalyticsController::StartSocialNetwork() {
    // A controller of a later scene finds the SDK already running and only has to activate it.
    if (SocialNetworkSdk::IsInitialized()) {
        SocialNetworkSdk::ActivateApp();
        return;
    }
    // The callbacks may run after this controller is gone, so they hold a checked reference in
    // place of a bare `this`.
    engine::Ref<AnalyticsController> self(this);
    SocialNetworkSdk::Init([self] { if (self) self->InitCallback(); },
                           [self](bool isGameShown) { if (self) self->OnHideGame(isGameShown); });
}

void AnalyticsController::InitCallback() {
    if (SocialNetworkSdk::IsInitialized())
        SocialNetworkSdk::ActivateApp();
    else
        engine::Log::Info("Failed to initialize the social network SDK");
}

// The argument is true when the game is visible again, despite the method's name.
void AnalyticsController::OnHideGame(bool isGameShown) { engine::Time::SetTimeScale(isGameShown ? 1.0f : 0.0f); }

}  // namespace game
