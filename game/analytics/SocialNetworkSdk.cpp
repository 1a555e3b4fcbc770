/*
 * Queues initialisations on a host component and completes them from its frame update. The static
 * calls reach that state through Host, which looks in the current world, so each world has its own
 * progress and events. The settings are shared by all worlds and read twice: Init takes the frame
 * count, OnFrame decides the outcome. Until an attempt succeeds, activations and app events end in
 * a warning.
 */
#include "game/analytics/SocialNetworkSdk.h"

#include "engine/AppVisibility.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "game/analytics/AnalyticsJournal.h"
#include "game/analytics/AnalyticsSettings.h"

namespace game {

namespace {

std::shared_ptr<const SocialNetworkSettings>& Settings() {
    static std::shared_ptr<const SocialNetworkSettings> settings;
    return settings;
}

// The last host found; checked against the current world, since a test may run several.
engine::Ref<SocialNetworkSdk>& CachedHost() {
    static engine::Ref<SocialNetworkSdk> host;
    return host;
}

}  // namespace

// An initialisation already waiting keeps its frame count but is judged by the new settings.
void SocialNetworkSdk::UseSettings(std::shared_ptr<const SocialNetworkSettings> settings) {
    Settings() = std::move(settings);
}

SocialNetworkSdk* SocialNetworkSdk::Host() {
    engine::World* w = engine::World::CurrentOrNull();
    if (!w) return nullptr;
    // The world check rejects a cached host that belongs to another world; the root scan then
    // replaces the cache.
    if (SocialNetworkSdk* h = CachedHost().get(); h && &h->world() == w) return h;
    for (engine::SceneObject* root : w->Roots())
        if (root->Name() == kHostName && !root->IsDestroyed())
            if (auto* h = root->GetComponent<SocialNetworkSdk>()) return (CachedHost() = h).get();
    return nullptr;
}

SocialNetworkSdk& SocialNetworkSdk::MakeHost() {
    engine::World& w = engine::World::Current();
    engine::SceneObject& o = w.CreateObject(kHostName);
    o.SetSurviveLoads(true);
    SocialNetworkSdk* h = nullptr;
    {
        engine::World::Batch batch(w);
        h = &o.AddComponent<SocialNetworkSdk>();
    }
    // Starting from the real visibility keeps the first frame from reporting a change when the
    // window is already hidden.
    h->shown_ = engine::AppVisibility::Shown();
    CachedHost() = h;
    return *h;
}

bool SocialNetworkSdk::IsInitialized() {
    const SocialNetworkSdk* h = Host();
    return h && h->initialized_;
}

// Each call queues its own completion, while the hide callback is replaced, even by an empty one.
void SocialNetworkSdk::Init(InitDelegate onInitComplete, HideDelegate onHide) {
    SocialNetworkSdk* h = Host();
    if (!h) h = &MakeHost();
    const auto& s = Settings();
    h->pending_.push_back({s ? s->initFrames : 0, std::move(onInitComplete)});
    h->onHide_ = std::move(onHide);
}

void SocialNetworkSdk::OnFrame() {
    // Completions may start new initialisations, so the finished ones are taken out first.
    std::vector<InitDelegate> done;
    for (auto it = pending_.begin(); it != pending_.end();) {
        // A count of 3 completes on the third frame. A count of 0 drops to -1 and completes on the
        // first.
        if (--it->framesLeft > 0) {
            ++it;
            continue;
        }
        const auto& s = Settings();
        ++attempts_;
        // With failedInits at 2, attempts 1 and 2 fail and the third succeeds. The completion is
        // called either way, so callers must ask IsInitialized for the result.
        if (s && !s->appId.empty() && attempts_ > s->failedInits) initialized_ = true;
        done.push_back(std::move(it->done));
        it = pending_.erase(it);
    }
    for (auto& d : done)
        if (d) d();

    const bool shown = engine::AppVisibility::Shown();
    if (shown != shown_) {
        shown_ = shown;
        if (onHide_) onHide_(shown);
    }
}

void SocialNetworkSdk::ActivateApp() {
    if (!IsInitialized()) {
        engine::Log::Warning("Social network SDK: activate app before initialisation is ignored");
        return;
    }
    AnalyticsJournal::AppendActivation();
}

void SocialNetworkSdk::LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                                   const AppEventParams& params) {
    SocialNetworkSdk* h = Host();
    if (!h || !h->initialized_) {
        engine::Log::Warning("Social network SDK: app event before initialisation is dropped");
        return;
    }
    // Only events the journal accepted are remembered, without their value.
    if (AnalyticsJournal::AppendAppEvent(name, valueToSum, params)) h->sent_.push_back({name, params});
}

// The result refers to the host's own list, so it grows with later events; the static empty list
// stands in when there is no host.
const std::vector<SocialNetworkSdk::SentEvent>& SocialNetworkSdk::SentEvents() {
    static const std::vector<SentEvent> none;
    const SocialNetworkSdk* h = Host();
    return h ? h->sent_ : none;
}

}  // namespace game
