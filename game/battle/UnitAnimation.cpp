/*
 * Turns a fighter's actions into animator parameters: a trigger per action, an integer for the
 * idle pose and a float for the attack speed. A countdown picks idle poses while isIdling holds;
 * SetIdle and Run switch that flag and the attacks leave it as it is. Without an animator the
 * writes are skipped but the countdown still runs.
 */
#include "game/battle/UnitAnimation.h"

#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/animation/Animator.h"
#include "game/core/StaticSettings.h"

namespace game {

void UnitAnimation::OnFirstFrame() { SetNextIdle(); }

// The countdown ignores the game phase: fighters on the board and enemies waiting on their
// island take poses too.
void UnitAnimation::OnFrame() {
    // Run pauses the countdown through this flag; the timer keeps its remainder and goes on from
    // there after the next SetIdle.
    if (isIdling) SetRandomIdle();
}

void UnitAnimation::SetRandomIdle() {
    idleTimer -= engine::Time::DeltaTime();
    if (idleTimer > 0) return;
    SetNextIdle();
    SetIdlePose();
}

void UnitAnimation::SetNextIdle() { idleTimer = engine::Random::Range(idlePose.x, idlePose.y); }

void UnitAnimation::SetIdlePose() {
    // The pose number is written before the trigger, so the transition it starts reads the new
    // value.
    if (engine::Animator* a = anim.get()) a->SetInteger(StaticSettings::idlePose, engine::Random::Range(0, 2));
    Trigger(StaticSettings::setIdlePose);
}

void UnitAnimation::SetIdle() {
    isIdling = true;
    // A run trigger not yet consumed would stay set and could pull the fighter back into running.
    if (engine::Animator* a = anim.get()) a->ResetTrigger(StaticSettings::run);
    Trigger(StaticSettings::setIdle);
}

void UnitAnimation::Run() {
    isIdling = false;
    Trigger(StaticSettings::run);
}

void UnitAnimation::Fight(WeaponType type) {
    switch (type) {
        case WeaponType::sword: SwordAttack(); break;
        case WeaponType::rifle: Shoot(); break;
        case WeaponType::hammer: HummerAttack(); break;
        default: FightAttack(); break;
    }
}

void UnitAnimation::SwordAttack() { Trigger(StaticSettings::swordAttack); }
void UnitAnimation::Shoot() { Trigger(StaticSettings::shoot); }
void UnitAnimation::HummerAttack() { Trigger(StaticSettings::hummerAttack); }
void UnitAnimation::FightAttack() { Trigger(StaticSettings::fightAttack); }

void UnitAnimation::SetAttackAnimSpeed(float speed) {
    if (engine::Animator* a = anim.get()) a->SetFloat(StaticSettings::attackAnimSpeed, speed);
}

void UnitAnimation::Trigger(int id) {
    if (engine::Animator* a = anim.get()) a->SetTrigger(id);
}

}  // namespace game
