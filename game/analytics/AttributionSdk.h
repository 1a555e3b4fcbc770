#pragma once
// The attribution SDK, kept local: a configuration (app token, environment, log level with its
// suppress flag, sending in background) and a start, which needs the SDK's host component on
// a scene object of the name it expects. Each start is one line in the analytics journal.
// The app token is checked but never logged.
#include <string>

#include "engine/Component.h"

namespace game {

enum class AttributionEnvironment { Sandbox, Production };
enum class AttributionLogLevel { Verbose, Debug, Info, Warn, Error, Assert, Suppress };

class AttributionConfig {
public:
    AttributionConfig(std::string appToken, AttributionEnvironment environment, bool allowSuppressLogLevel);
    void SetLogLevel(AttributionLogLevel level) { logLevel_ = level; }
    void SetSendInBackground(bool on) { sendInBackground_ = on; }

    const std::string& AppToken() const { return appToken_; }
    AttributionEnvironment Environment() const { return environment_; }
    bool AllowSuppressLogLevel() const { return allowSuppressLogLevel_; }
    AttributionLogLevel LogLevel() const { return logLevel_; }
    bool SendInBackground() const { return sendInBackground_; }

private:
    std::string appToken_;
    AttributionEnvironment environment_;
    bool allowSuppressLogLevel_;
    AttributionLogLevel logLevel_ = AttributionLogLevel::Info;
    bool sendInBackground_ = false;
};

// The host component. Its object survives scene loads, like the service it stands for.
class AttributionSdk : public engine::Component {
public:
    static constexpr const char* kHostName = "AttributionSdk";

    // Starts on the newest host that has not started yet. A malformed token, or no host on an
    // object named kHostName, logs one warning and starts nothing.
    static void Start(const AttributionConfig& config);
    // Started hosts in the current world: one per start.
    static int StartCount();
    // 12 lowercase letters and digits.
    static bool IsWellFormedToken(const std::string& token);

    void OnCreate() override;
    bool Started() const { return started_; }

private:
    bool started_ = false;
};

}  // namespace game
