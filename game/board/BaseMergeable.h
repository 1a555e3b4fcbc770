#pragma once
// A board piece: its level and cell, the glide towards its target point, following the
// finger while held, being seated in a cell, the merge rule and the merge, the curved throw
// from the portal and the star badge over it. The two kinds derive from it.
#include <memory>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Transform.h"
#include "game/core/Enums.h"

namespace game {

class Deps;
class CellController;
class PlayerUnitStarsController;

class BaseMergeable : public engine::Component {
public:
    // Authored in each piece template: the anchor the star badge is shown above.
    engine::Ref<engine::Transform> uiPositionTarget;

    virtual MergeableType type() const = 0;
    virtual int mergeSubType() const = 0;

    int level() const { return level_; }
    CellController* cell() const { return cell_.get(); }
    const std::shared_ptr<Deps>& deps() const { return deps_; }
    bool IsTaken() const { return taken; }
    bool IsThrowing() const { return throwing; }
    engine::Vector3 TargetPos() const { return targetPos; }
    // The badge spawned at the last landing, if any.
    PlayerUnitStarsController* Stars() const { return stars.get(); }

    void OnFrame() override;

    virtual void SetData(int _level, int _subType, std::shared_ptr<Deps> _deps);
    void OnTake();
    void SetCell(CellController* newCell);
    void Move(CellController* newCell);
    bool CanMerge(const BaseMergeable* mergeWith) const;
    bool Merge(BaseMergeable* mergeWith, CellController* mergeWithCell);
    // Starts the throw and returns at its first wait; nobody waits for it.
    void FlyToPoint(engine::Transform& from, engine::Transform& to);
    virtual void OnThrowEnd(bool effect);

    // The critically damped smooth-damp the glide uses (no speed limit).
    static engine::Vector3 SmoothDamp(const engine::Vector3& current, const engine::Vector3& target,
                                      engine::Vector3& velocity, float smoothTime, float deltaTime);

protected:
    virtual void Disable();
    virtual void OnThrowStart() {}
    void SmokePuff(const engine::Vector3& position);

    std::shared_ptr<Deps> deps_;

private:
    void MoveByMouse();
    void OnPointerUp();
    void SpawnStars();
    engine::Routine _FlyToPoint(engine::Ref<engine::Transform> from, engine::Ref<engine::Transform> to);

    int level_ = 0;
    engine::Ref<CellController> cell_;
    bool taken = false;
    engine::Vector3 moveVel{0, 0, 0};
    engine::Vector3 targetPos{0, 0, 0};
    engine::Ref<engine::Transform> cam;
    bool throwing = false;
    engine::Ref<PlayerUnitStarsController> stars;
    engine::RoutineId throwRoutine_;
};

}  // namespace game
