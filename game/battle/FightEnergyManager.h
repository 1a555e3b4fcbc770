#pragma once
// The battle's currency. It starts at the level's start amount (as authored, even above the
// cap) and changes only through AddFightEnergy, which clamps to 0..maxEnergy and restarts the
// one restore timer; in the fight state a unit is restored whenever the timer runs out.
#include <memory>

#include "engine/Component.h"

namespace game {

class Deps;

class FightEnergyManager : public engine::Component {
public:
    std::shared_ptr<Deps> deps;
    float timer = 0;  // seconds in the fight state since the last change

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFrame() override;

    // Signed: kill rewards, card payments and refunds, the timed restore.
    void AddFightEnergy(int amount);

private:
    void Show();
};

}  // namespace game
