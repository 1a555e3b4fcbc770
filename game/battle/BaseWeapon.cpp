/*
 * Holds what the weapons share: setup, the switch between held and loose, and the damage of a hit.
 * Init must run before the rest, since pick-up reads the dependencies and GetDamage the settings.
 * Strikes go through the user set by OnUserTake, which is separate from pick-up because bare hands
 * have a user without being held as a prop.
 */
#include "game/battle/BaseWeapon.h"

#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/battle/BaseFighter.h"
#include "game/core/Deps.h"
#include "game/core/ObjectPool.h"
#include "game/core/WeaponSettings.h"
#include "game/presentation/SmokePoofEffect.h"

namespace game {

void BaseWeapon::Init(engine::Ref<engine::Transform> joint, std::shared_ptr<WeaponSettings> settings,
                      std::shared_ptr<Deps> deps, engine::Ref<engine::Rigidbody> rb,
                      std::vector<engine::Ref<engine::Collider>> cols) {
    rb_ = std::move(rb);
    cols_ = std::move(cols);
    deps_ = std::move(deps);
    joint_ = std::move(joint);
    settings_ = std::move(settings);
    if (engine::Transform* j = joint_.get()) {
        // The hand holds the weapon by its joint: the grip is the joint's place in the weapon.
        gripOffset = transform().InverseTransformPoint(j->Position());
        // The grip offset is measured before this move, which changes the frame it is measured in.
        transform().SetPositionAndRotation(j->Position(), engine::math::Identity());
    }
    for (auto& c : cols_)
        if (c) c->SetTrigger(true);
    SetEnabled(true);
    // Comes last so that a derived weapon finds the members set and its colliders already
    // triggers.
    OnInit();
}

void BaseWeapon::SetCollidersLayer(int layer) {
    if (layer < 0) return;
    for (auto& c : cols_)
        if (c) c->object().SetLayer(layer);
}

void BaseWeapon::OnPickUp(engine::PropRoot& /*propRoot*/) {
    isTaken = true;
    SetCollidersLayer(heldLayer);
    if (ObjectPool* pool = deps_->objectPool.get())
        if (auto* puff = pool->GetFromPool<SmokePoofEffect>(transform().Position(), engine::math::Identity(), nullptr))
            puff->Initialize(SmokePoofEffect::Size::Small);
}

// Undoes the pick-up: gravity and solid colliders let the weapon land.
void BaseWeapon::OnDrop() {
    isTaken = false;
    SetCollidersLayer(looseLayer);
    if (engine::Rigidbody* b = rb_.get()) b->SetUseGravity(true);
    // A dropped weapon lies in the scene as a loose body.
    for (auto& c : cols_)
        if (c) c->SetTrigger(false);
}

void BaseWeapon::OnUserTake(BaseFighter* user) { user_ = user; }

BaseFighter* BaseWeapon::LiveUser() const {
    BaseFighter* u = user_.get();
    return u && u->state() != FighterState::dead ? u : nullptr;
}

float BaseWeapon::GetDamage() const {
    // The flags decide, not the weapon type.
    if (settings_->isRanged) return settings_->damagePerShot;
    // Scales the holder's own bare-hand damage: 10 per second with a multiplier of 1.5 gives 15.
    // Without a user or melee settings the result is 0.
    if (settings_->isMeleeMult) {
        BaseFighter* u = user_.get();
        float hands = u && u->meleeSettings ? u->meleeSettings->damagePerSecond : 0.0f;
        return hands * settings_->meleeMult;
    }
    return settings_->damagePerSecond;
}

void BaseWeapon::AdvanceHitTimer(float& damageTimer) {
    BaseFighter* u = LiveUser();
    if (!u) return;
    damageTimer += engine::Time::FixedDeltaTime();
    if (damageTimer < 1.0f) return;
    damageTimer = 0;
    // The hit always goes to the holder's target.
    u->ApplyDamage(GetDamage());
}

}  // namespace game
