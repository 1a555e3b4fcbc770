#pragma once
// The two counted stats of an end-of-level menu: the energy won (0 on the lose menu) and the
// enemies killed, each counted from 0 with ease out-cubic over two seconds every time the
// menu is shown. Labels change only in frames where the shown number changes, and end on the
// targets.
#include <memory>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/Text.h"

namespace game {

class Deps;

class EndLevelMenuStatsController : public engine::Component {
public:
    bool lose = false;
    std::shared_ptr<Deps> deps;
    engine::Ref<engine::Text> energyText;
    engine::Ref<engine::Text> killsText;
    static constexpr float animationDuration = 2.0f;

    int32_t DisplayedEnergy() const { return displayedEnergy; }
    int32_t DisplayedKills() const { return displayedKills; }
    bool Running() const { return running; }

    void OnEnable() override;
    void OnFrame() override;

private:
    void UpdateEnergy();
    void UpdateKills();
    // Both counts; nothing in the game calls it.
    void UpdateStats();
    // One counted stat: its value, its tween and the number its label shows.
    struct Stat {
        int32_t& value;
        engine::TweenHandle tween;
        int32_t shown = -1;  // none yet
    };
    // Starts one count of the stat from 0 to `target`, replacing its last count.
    void Count(Stat& stat, int32_t target, const engine::Ref<engine::Text>& label);
    // Writes the label only when the number differs from what it shows.
    static void Write(Stat& stat, engine::Text* label);

    int32_t displayedEnergy = 0;
    int32_t displayedKills = 0;
    bool running = false;
    Stat energy_{displayedEnergy, {}, -1};
    Stat kills_{displayedKills, {}, -1};
};

}  // namespace game
