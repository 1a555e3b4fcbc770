#include "game/battle/PlayerFormation.h"

#include <algorithm>
#include <limits>

#include "engine/Transform.h"
#include "engine/World.h"
#include "game/battle/LevelController.h"
#include "game/battle/PlayerFighter.h"
#include "game/core/BattleUnitSettings.h"
#include "game/core/Deps.h"
#include "game/core/Extentions.h"
#include "game/core/GameSettings.h"

namespace game {

using engine::Vector3;

namespace {
// The engagement count runs only on frames that are multiples of this.
constexpr int64_t kCheckFightFrames = 60;
}  // namespace

void PlayerFormation::OnCreate() {
    if (!deps) return;
    deps->playerFormation = this;
    deps->onFightBegin.Add(this, &PlayerFormation::_FightBegin);
    deps->onFighterKilled.Add(this, &PlayerFormation::OnFighterKilled);
}

// The scene root's reset drops these at the next scene start anyway; leaving here keeps a
// formation destroyed within a scene from being called.
void PlayerFormation::OnDestroy() {
    if (!deps) return;
    deps->onFightBegin.Remove(this, &PlayerFormation::_FightBegin);
    deps->onFighterKilled.Remove(this, &PlayerFormation::OnFighterKilled);
}

void PlayerFormation::AddToFormation(PlayerFighter* fighter) {
    players_.push_back(fighter);
    // A layout has at most a slot per fighter: room for them now rather than at the first layout.
    if (foundPositions_.capacity() < players_.size()) foundPositions_.reserve(players_.capacity());
}

void PlayerFormation::TriangleFormation() {
    FormationLayout::AppendTriangle(static_cast<int>(players_.size()), foundPositions_);
}
void PlayerFormation::HalfCircleFormation() {
    FormationLayout::AppendHalfCircle(static_cast<int>(players_.size()), foundPositions_);
}
void PlayerFormation::SquareFormation() {
    FormationLayout::AppendSquare(static_cast<int>(players_.size()), foundPositions_);
}

void PlayerFormation::UpdateFormation() {
    foundPositions_.clear();
    FormationLayout::Append(type, static_cast<int>(players_.size()), foundPositions_);
    const Vector3 root = transform().Position();
    for (const auto& ref : players_) {
        PlayerFighter* p = ref.get();
        if (!p) continue;
        // Greedy: earlier fighters choose first. The triangle ends at 55 slots, so a fighter
        // beyond them finds the list empty: it takes no slot and, never placed, stays where it
        // stands.
        if (auto slot = FormationLayout::TakeNearestSlot(p->transform().Position(), root, foundPositions_))
            p->SetFormationPosition(*slot);
    }
}

void PlayerFormation::_FightBegin() { StartRoutine(FightBegin()); }

engine::Routine PlayerFormation::FightBegin() {
    // The formation joined fight begin before the unit pieces did; one frame lets their
    // handlers initialise the fighters, which join through AddToFormation, before the list is read.
    co_await engine::NextFrame{};
    if (players_.empty()) co_return;
    engine::Transform* portal = EnemyPortal();
    if (portal) {
        // Of equally near fighters the earliest in the list is the front.
        const Vector3 goal = portal->Position();
        const int front = FormationLayout::IndexOfNearest(players_.size(), [&](size_t i) {
            PlayerFighter* p = players_[i].get();
            return p ? glm::distance(p->transform().Position(), goal) : std::numeric_limits<float>::infinity();
        });
        if (PlayerFighter* p = players_[front].get()) transform().SetPosition(p->transform().Position());
    }
    UpdateFormation();
}

void PlayerFormation::OnFrame() {
    engine::Transform* portal = EnemyPortal();
    if (!portal || !deps->settings) return;
    const Vector3 root = transform().Position();
    const Vector3 goal = portal->Position();
    // Near the portal the formation stops for good: no engagement check, no movement.
    if (Extentions::PlanarDistance(root, goal) < deps->settings->enemyPortalEndDist) return;
    CheckFight();
    if (!move_) return;
    Vector3 flat = goal - root;
    flat.y = 0;
    const float length = glm::length(flat);
    if (length <= 0) return;  // standing over the portal: no direction to march in
    transform().SetPosition(root + flat / length * deps->settings->formationSpeed * world().time().deltaTime);
}

void PlayerFormation::CheckFight() {
    if (world().time().frameCount % kCheckFightFrames != 0) return;
    const auto engaged = std::count_if(players_.begin(), players_.end(), [](const engine::Ref<PlayerFighter>& p) {
        return p && p->target() != nullptr;
    });
    move_ = !(engaged > static_cast<std::ptrdiff_t>(players_.size() / 5));
}

void PlayerFormation::OnFighterKilled(BaseFighter* fighter) {
    if (!fighter) return;
    if (const auto& s = fighter->settings(); s && s->type == UnitType::enemy) return;
    auto it = std::find_if(players_.begin(), players_.end(),
                           [fighter](const engine::Ref<PlayerFighter>& p) { return p.get() == fighter; });
    if (it == players_.end()) return;
    players_.erase(it);
    UpdateFormation();
}

engine::Transform* PlayerFormation::EnemyPortal() const {
    LevelController* level = deps ? deps->level.get() : nullptr;
    return level ? level->enemyPortal.get() : nullptr;
}

}  // namespace game
