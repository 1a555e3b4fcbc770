/*
 * Carries a group of fighters through their time on the board mainly by switching the
 * configuration of their ragdolls. SetData joins the piece to the start and fight events and hangs
 * a resurrection handler on each ragdoll, and Disable takes these back. In between, a throw sets
 * the throw configuration and its end the merge one, start pressed sets the battle one, and fight
 * begin initialises the fighters.
 */
#include "game/board/UnitMergeable.h"

#include "engine/Transform.h"
#include "engine/ragdoll/Ragdoll.h"
#include "game/battle/BaseFighter.h"
#include "game/battle/OutlineSetter.h"
#include "game/battle/UnitPuppetForceApplier.h"
#include "game/core/Deps.h"
#include "game/core/GameSettings.h"
#include "game/presentation/CameraController.h"

namespace game {

void UnitMergeable::SetData(int _level, int _subType, std::shared_ptr<Deps> _deps) {
    BaseMergeable::SetData(_level, _subType, std::move(_deps));
    unitType = static_cast<UnitType>(_subType);
    deps_->onStartPressed.Add(this, &UnitMergeable::OnStartPressed);
    deps_->onFightBegin.Add(this, &UnitMergeable::SetFighters);
    // Numbers the handlers so that each ragdoll gets its own id under this piece: three ragdolls
    // take 0, 1 and 2. A fighter without a ragdoll is skipped before the count moves.
    int tag = 0;
    for (auto& ref : *fighterGroup) {
        BaseFighter* f = ref.get();
        engine::Ragdoll* puppet = f ? f->puppet.get() : nullptr;
        if (!puppet) continue;
        const engine::HandlerId id = engine::HandlerId::Tagged(this, tag++);
        // The handler captures a weak reference, so it does nothing if the fighter is gone when
        // the ragdoll resurrects.
        engine::Ref<BaseFighter> fighter(f);
        puppet->onResurrect.Add(id, [fighter] {
            if (BaseFighter* back = fighter.get()) back->SetMode(engine::RagdollMode::Kinematic);
        });
        resurrections_.push_back({fighter, id});
    }
}

void UnitMergeable::Disable() {
    BaseMergeable::Disable();
    if (deps_) {
        deps_->onStartPressed.Remove(this, &UnitMergeable::OnStartPressed);
        deps_->onFightBegin.Remove(this, &UnitMergeable::SetFighters);
    }
    for (auto& ref : *fighterGroup) {
        BaseFighter* f = ref.get();
        if (!f) continue;
        if (deps_) ApplyConfig(*f, deps_->throwPuppet);
        for (auto it = resurrections_.begin(); it != resurrections_.end(); ++it)
            if (it->fighter.get() == f) {
                if (engine::Ragdoll* puppet = f->puppet.get()) puppet->onResurrect.RemoveId(it->id);
                // The erase invalidates the iterator, so the search must stop here.
                resurrections_.erase(it);
                break;
            }
    }
}

void UnitMergeable::OnThrowStart() {
    for (auto& ref : *fighterGroup)
        if (BaseFighter* f = ref.get())
            if (UnitPuppetForceApplier* push = f->puppetForce.get()) push->ApplyRandomImpulseOnLimbs();
    if (deps_) SetConfig(deps_->throwPuppet);
}

void UnitMergeable::OnThrowEnd(bool effect) {
    BaseMergeable::OnThrowEnd(effect);
    if (deps_) SetConfig(deps_->mergePuppet);
}

void UnitMergeable::OnStartPressed() {
    for (auto& ref : *fighterGroup) {
        BaseFighter* f = ref.get();
        if (!f) continue;
        if (CameraController* cc = deps_->camController.get()) cc->AddToGroup(f->transform(), 1);
        ApplyConfig(*f, deps_->battlePuppet);
        if (OutlineSetter* o = f->outline.get()) o->SetColor(deps_->settings->groupColor);
    }
}

void UnitMergeable::SetFighters() {
    // Each fighter receives the same shared list, not one of its own.
    for (auto& ref : *fighterGroup)
        if (BaseFighter* f = ref.get()) f->Init(deps_, fighterGroup, fighterSettings);
}

void UnitMergeable::SetConfig(const std::shared_ptr<engine::HumanoidConfig>& config) {
    for (auto& ref : *fighterGroup)
        if (BaseFighter* f = ref.get()) ApplyConfig(*f, config);
}

void UnitMergeable::ApplyConfig(BaseFighter& fighter, const std::shared_ptr<engine::HumanoidConfig>& config) {
    if (engine::Ragdoll* puppet = fighter.puppet.get()) puppet->ApplyConfig(config);
}

}  // namespace game
