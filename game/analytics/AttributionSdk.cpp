/*
 * Turns a start request into a journal entry and a flag on the host component that took it. Start
 * checks the token, picks a host among the current world's root objects, settles the log level and
 * writes the journal; the host is flagged only after that write succeeds. The flags are the sole
 * record of starts, so StartCount walks the same roots again instead of keeping a counter.
 */
#include "game/analytics/AttributionSdk.h"

#include "engine/Log.h"
#include "engine/World.h"
#include "game/analytics/AnalyticsJournal.h"

namespace game {

namespace {

const char* Name(AttributionEnvironment e) { return e == AttributionEnvironment::Production ? "production" : "sandbox"; }

const char* Name(AttributionLogLevel l) {
    switch (l) {
        case AttributionLogLevel::Verbose: return "verbose";
        case AttributionLogLevel::Debug: return "debug";
        case AttributionLogLevel::Info: return "info";
        case AttributionLogLevel::Warn: return "warn";
        case AttributionLogLevel::Error: return "error";
        case AttributionLogLevel::Assert: return "assert";
        case AttributionLogLevel::Suppress: return "suppress";
    }
    return "?";
}

// Only root objects are visited, so a host nested under another object is not found. Objects
// already marked destroyed are passed over even if the world still lists them.
template <class F>
void ForEachHost(F&& f) {
    for (engine::SceneObject* root : engine::World::Current().Roots())
        if (root->Name() == AttributionSdk::kHostName && !root->IsDestroyed())
            if (auto* h = root->GetComponent<AttributionSdk>()) f(*h);
}

}  // namespace

AttributionConfig::AttributionConfig(std::string appToken, AttributionEnvironment environment, bool allowSuppressLogLevel)
    : appToken_(std::move(appToken)), environment_(environment), allowSuppressLogLevel_(allowSuppressLogLevel) {}

bool AttributionSdk::IsWellFormedToken(const std::string& token) {
    if (token.size() != 12) return false;
    for (char c : token)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
    return true;
}

// A started host keeps its flag across scene loads, so later starts need another host.
void AttributionSdk::OnCreate() { object().SetSurviveLoads(true); }

void AttributionSdk::Start(const AttributionConfig& config) {
    if (!IsWellFormedToken(config.AppToken())) {
        engine::Log::Warning("Attribution SDK: malformed app token, not started");
        return;
    }
    AttributionSdk* host = nullptr;
    // The walk does not stop at a match, so the last unstarted host in root order wins: with A
    // started and B and C not, C is taken.
    ForEachHost([&](AttributionSdk& h) {
        if (!h.started_) host = &h;
    });
    if (!host) {
        engine::Log::Warning(std::string("Attribution SDK: no host object named ") + kHostName + ", not started");
        return;
    }
    // Suppress is honoured only when the configuration allows it; otherwise it means assert.
    AttributionLogLevel level = config.LogLevel();
    if (level == AttributionLogLevel::Suppress && !config.AllowSuppressLogLevel()) level = AttributionLogLevel::Assert;
    const bool written = AnalyticsJournal::AppendAttributionStart(Name(config.Environment()), Name(level),
                                                                  config.AllowSuppressLogLevel(),
                                                                  config.SendInBackground());
    // After a failed write the host stays unstarted, and a later call can use it again.
    if (!written) return;
    host->started_ = true;
    // Relies on the order of the enumerators: Verbose, Debug and Info print this line, Warn and
    // above stay silent.
    if (level <= AttributionLogLevel::Info)
        engine::Log::Info(std::string("Attribution SDK started in ") + Name(config.Environment()) +
                          (config.SendInBackground() ? ", sending in background" : ""));
}

int AttributionSdk::StartCount() {
    int n = 0;
    ForEachHost([&](AttributionSdk& h) { n += h.started_ ? 1 : 0; });
    return n;
}

}  // namespace game
