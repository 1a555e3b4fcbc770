/*
 * Carries a fighter from Init through pairing and combat to death. Each physics step compares the
 * distance to the goal with the stop distance to choose between running, fighting and idling.
 * While fighting, the current weapon decides when to strike and comes back through ApplyDamage,
 * which hands the damage to the target's TakeDamage. A lethal hit runs Die, and its kill notice
 * frees the fighters that were aiming at the victim. Init must come first, because it supplies the
 * dependencies, settings and bare hands used by the rest.
 */
#include "game/battle/BaseFighter.h"

#include <algorithm>
#include <cmath>

#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ragdoll/Prop.h"
#include "game/battle/BaseWeapon.h"
#include "game/battle/Melee.h"
#include "game/battle/OutlineSetter.h"
#include "game/battle/UnitAnimation.h"
#include "game/battle/UnitPuppetForceApplier.h"
#include "game/core/AudioFiles.h"
#include "game/core/BattleUnitSettings.h"
#include "game/core/Deps.h"
#include "game/core/ObjectPool.h"
#include "game/core/StaticSettings.h"
#include "game/core/WeaponSettings.h"
#include "game/presentation/CameraController.h"
#include "game/presentation/SoulGenericDeath.h"

namespace game {

using engine::Vector3;

Melee* BaseFighter::melee() const { return melee_.get(); }

void BaseFighter::OnCreate() {
    // Inert until Init: nothing pairs with a fighter still standing on the board.
    if (engine::Collider* c = baseCol.get()) c->SetEnabled(false);
}

// Leaves isInit_ false, so the physics step does nothing until a derived class finishes its own
// setup and sets it.
void BaseFighter::Init(std::shared_ptr<Deps> deps, FighterListRef group, std::shared_ptr<BattleUnitSettings> settings) {
    deps_ = std::move(deps);
    state_ = FighterState::idle;
    group_ = std::move(group);
    settings_ = std::move(settings);
    health_ = settings_->health;

    Melee& hands = object().AddComponent<Melee>();
    melee_ = &hands;
    // Bare hands have no joint, body or colliders, so the weapon's Init skips placing a grip.
    hands.Init(nullptr, meleeSettings, deps_, nullptr, {});
    currentWeapon_ = melee_;
    hands.OnUserTake(this);

    if (engine::Collider* c = baseCol.get()) c->SetEnabled(true);
    deps_->onFighterKilled.Add(this, &BaseFighter::OnFighterKilled);
}

void BaseFighter::OnPhysicsStep() {
    if (state_ == FighterState::dead || !isInit_) return;
    const MovementData m = GetMovementData();
    const Vector3 pos = transform().Position();
    const Vector3 d = m.goal - pos;
    const float length = glm::length(d);
    // A length that is not a number is never farther than the stop distance.
    if (length > m.stop) {
        // The state is tested first so that the animation starts once per change, not at every
        // step.
        if (state_ != FighterState::run) SetRun();
        // Not clamped to the remaining distance.
        if (engine::Rigidbody* body = rb.get())
            body->MovePosition(pos + d / length * settings_->speed * engine::Time::FixedDeltaTime());
    } else if (target_) {
        if (state_ != FighterState::fight) SetFight();
        // This strike may kill the target and clear target_. The turn below still works, since it
        // uses the direction taken at the start of the step.
        if (BaseWeapon* w = currentWeapon_.get()) w->UpdateOnFight(target_.get());
    } else {
        if (state_ != FighterState::idle) SetIdle();
        return;  // an idle fighter never turns
    }
    engine::Rigidbody* body = rb.get();
    // No direction to look along (on the goal, or a goal that is not a number): keep facing.
    if (!body || !(length > 1e-6f) || !std::isfinite(length)) return;
    const engine::Quaternion from = body->transform().Rotation();
    const engine::Quaternion to = engine::math::LookRotation(d, engine::math::Up);
    // The share of the remaining turn made in this step: a speed of 10 with a step of 0.02 s gives
    // 0.2. The clamp keeps a large product from turning past the goal.
    const float t = std::clamp(settings_->rotateLerpSpeed * engine::Time::FixedDeltaTime(), 0.0f, 1.0f);
    body->MoveRotation(glm::slerp(from, to, t));
}

// The current weapon's reach is the stop distance, so changing weapons can send a fighter back to
// running. Without a target the goal is its own position, and a length of 0 is within 0.01.
MovementData BaseFighter::GetMovementData() const {
    if (BaseFighter* t = target_.get()) {
        const BaseWeapon* w = currentWeapon_.get();
        return {t->transform().Position(), w && w->settings() ? w->settings()->damageDistance : 0.0f};
    }
    // An enemy without a target never runs.
    return {transform().Position(), 0.01f};
}

void BaseFighter::PairWith(engine::Collider& other) {
    if (StaticSettings::state != GameState::fight || target_) return;
    // No test of sides: the physics layers keep one side's fighters from meeting.
    BaseFighter* f = other.object().GetComponent<BaseFighter>();
    // The other fighter must be free too, so the SetTarget call below is accepted and both end up
    // facing each other.
    if (!f || !f->IsFree()) return;
    target_ = f;
    f->SetTarget(this);
}

// The first opponent stays; a later call cannot replace it.
void BaseFighter::SetTarget(BaseFighter* t) {
    if (!target_) target_ = t;
}

void BaseFighter::ApplyDamage(float damage) {
    // Held in a local because the kill notice clears target_ while TakeDamage is still running.
    BaseFighter* t = target_.get();
    if (!t) return;
    // The whole kill dispatch (lists, game end, formation, targets) runs inside TakeDamage;
    // only then are the killer's rewards paid.
    if (t->TakeDamage(damage)) Kill();
}

// True means the fighter is dead, not that this hit killed it. With health 10 and hits of 4,
// health goes 6, 2, -2 and the third hit returns true; further hits change nothing and also return
// true.
bool BaseFighter::TakeDamage(float damage) {
    if (state_ == FighterState::dead) return true;
    health_ -= damage;
    if (health_ <= 0) Die();
    return health_ <= 0;
}

void BaseFighter::Die() {
    if (deps_->audio) StaticSettings::PlayAudio(transform(), *deps_, deps_->audio->death);
    // Set before the effects and notices below, so that code they reach sees a dead fighter: it is
    // no longer free, and another hit cannot run Die again.
    state_ = FighterState::dead;
    if (engine::Ragdoll* p = puppet.get()) p->SetState(engine::RagdollState::Dead);
    if (UnitPuppetForceApplier* f = puppetForce.get()) f->ApplyForceOnDeath();
    if (ObjectPool* pool = deps_->objectPool.get())
        if (auto* soul = pool->GetFromPool<SoulGenericDeath>()) soul->Initialize(transform().Position());
    if (OutlineSetter* o = outline.get()) o->SetOuline(false);
    if (engine::PropRoot* hand = propRoot.get()) hand->SetCurrentProp(nullptr);
    if (CameraController* cc = deps_->camController.get()) {
        cc->ShakeCamera(0.2f);
        cc->RemoveFromGroup(transform());
    }
    // Leaving the list comes before the notice, so listeners find only the living in it. A loop
    // over that list must not hold on to this fighter's entry across a hit.
    RemoveFromList();
    OnDied();
    deps_->onFighterKilled.Raise(this);
}

void BaseFighter::Kill() { target_ = nullptr; }

// Runs for each subscribed fighter, so several attackers of one victim all become free at once.
void BaseFighter::OnFighterKilled(BaseFighter* fighter) {
    if (fighter == target_.get()) target_ = nullptr;
}

void BaseFighter::SetWeapon(BaseWeapon* weapon) {
    // Null means back to the bare hands, which Init must have created.
    currentWeapon_ = weapon ? weapon : static_cast<BaseWeapon*>(melee_.get());
    BaseWeapon* w = currentWeapon_.get();
    if (state_ == FighterState::fight && anim) {
        // The attack starts again with the new weapon's animation.
        anim->Run();
        anim->Fight(w->settings()->type);
    }
    if (engine::PropRoot* hand = propRoot.get()) {
        // The hand is emptied before it gets the new weapon. Bare hands are not a prop, so for
        // them it stays empty.
        hand->DropNow();
        hand->SetCurrentProp(w == melee_.get() ? nullptr : w);
    }
    if (OutlineSetter* o = outline.get()) o->SetOuline(false);
    // Without a user the weapon finds no live holder, and its hit timer never advances.
    w->OnUserTake(this);
    if (anim) anim->SetAttackAnimSpeed(w->settings()->attackAnimSpeed);
    // Applied on every change, so a weapon without its own configuration brings back the battle
    // one after a weapon that had one.
    if (engine::Ragdoll* p = puppet.get())
        p->ApplyConfig(w->customPuppet ? w->customPuppet : std::shared_ptr<const engine::HumanoidConfig>(deps_->battlePuppet));
}

void BaseFighter::SetRun() {
    state_ = FighterState::run;
    if (anim) anim->Run();
}

void BaseFighter::SetFight() {
    state_ = FighterState::fight;
    if (anim && currentWeapon_) anim->Fight(currentWeapon_->settings()->type);
}

void BaseFighter::SetIdle() {
    state_ = FighterState::idle;
    if (anim) anim->SetIdle();
}

void BaseFighter::SetMode(engine::RagdollMode mode) {
    if (engine::Ragdoll* p = puppet.get()) p->SetMode(mode);
}

void BaseFighter::LeaveList(FighterList& list) {
    auto it = std::find_if(list.begin(), list.end(), [this](const engine::Ref<BaseFighter>& r) { return r.raw() == this; });
    if (it != list.end()) list.erase(it);
}

}  // namespace game
