#pragma once
// The enemy side's trigger volume: every contact (at its start and at every physics step it
// lasts) is offered to the enemies in list order, so the first enemy without a target takes
// a free fighter. Only player fighters reach it (physics layers).
#include "engine/Component.h"
#include "engine/Object.h"

namespace game {

class LevelController;

class EnemyTrigger : public engine::Component {
public:
    engine::Ref<LevelController> level;  // authored

    void OnContactBegin(engine::Collider& other) override { Offer(other); }
    void OnContactStay(engine::Collider& other) override { Offer(other); }

private:
    void Offer(engine::Collider& other);
};

}  // namespace game
