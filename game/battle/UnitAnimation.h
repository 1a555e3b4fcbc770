#pragma once
// Drives a fighter's animation controller: idle with random idle poses, run, one attack per
// weapon type, and the attack speed.
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "game/core/Enums.h"

namespace engine {
class Animator;
}

namespace game {

class UnitAnimation : public engine::Component {
public:
    engine::Ref<engine::Animator> anim;       // authored
    engine::Vector2 idlePose{3, 6};           // authored: shortest and longest wait between poses

    float IdleTimer() const { return idleTimer; }
    bool IsIdling() const { return isIdling; }

    void OnFirstFrame() override;
    void OnFrame() override;

    void SetIdle();
    void Run();
    void Fight(WeaponType type);
    void SwordAttack();
    void Shoot();
    void HummerAttack();
    void FightAttack();
    void SetAttackAnimSpeed(float speed);
    void SetIdlePose();
    void SetNextIdle();
    // One step of the idle countdown.
    void SetRandomIdle();

private:
    void Trigger(int id);

    float idleTimer = 0;
    bool isIdling = true;
};

}  // namespace game
