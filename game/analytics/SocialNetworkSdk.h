#pragma once
// The social network SDK, kept local: initialised asynchronously (a few frames after the
// call, or failing as its settings say), it records app activations and logs app events to the
// analytics journal, and calls the hide callback when the window is hidden and shown again.
// Its state lives on a host object that it makes at the first initialise and that survives
// scene loads.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "game/analytics/AnalyticsJournal.h"

namespace game {

class SocialNetworkSettings;

class SocialNetworkSdk : public engine::Component {
public:
    static constexpr const char* kHostName = "SocialNetworkSdk";
    using InitDelegate = std::function<void()>;
    using HideDelegate = std::function<void(bool isGameShown)>;
    struct SentEvent {
        std::string name;
        AppEventParams params;
    };

    // The app settings that every initialisation reads (authored content installs them).
    static void UseSettings(std::shared_ptr<const SocialNetworkSettings> settings);

    static bool IsInitialized();
    // Completes after the settings' frame count by calling `onInitComplete`; `onHide` is
    // called with false when the game is hidden and true when it is shown again.
    static void Init(InitDelegate onInitComplete, HideDelegate onHide);
    static void ActivateApp();
    static void LogAppEvent(const std::string& name, std::optional<float> valueToSum, const AppEventParams& params);

    // The events logged in the current world, in order; empty before any initialise.
    static const std::vector<SentEvent>& SentEvents();

    void OnFrame() override;

private:
    static SocialNetworkSdk* Host();
    static SocialNetworkSdk& MakeHost();

    struct PendingInit {
        int framesLeft = 0;
        InitDelegate done;
    };
    std::vector<PendingInit> pending_;
    int attempts_ = 0;
    bool initialized_ = false;
    bool shown_ = true;
    HideDelegate onHide_;
    std::vector<SentEvent> sent_;
};

}  // namespace game
