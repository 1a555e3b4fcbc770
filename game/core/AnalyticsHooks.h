#pragma once
// The scene root reports the level start to the analytics controller's single instance.
// Analytics lives in its own subsystem, so the core only knows this hook: the analytics
// controller sets it while its instance exists and clears it when the instance goes. An
// empty hook means there is no analytics controller, and nothing is reported.
#include <functional>

namespace game {

struct AnalyticsHooks {
    static inline std::function<void()> onLevelStart;
};

}  // namespace game
