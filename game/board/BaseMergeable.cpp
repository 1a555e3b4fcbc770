/*
 * Moves a board piece and settles which cell it belongs to. SetData binds a piece to Deps and
 * subscribes it to releases, and Disable ends that subscription, so a pooled piece can be bound
 * again. OnFrame glides towards targetPos, which SetCell points at the cell and MoveByMouse at the
 * finger, while a running throw sets the position itself. The taken and throwing flags decide
 * which of these is in charge.
 */
#include "game/board/BaseMergeable.h"

#include <cmath>

#include "engine/Camera.h"
#include "engine/Random.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "game/board/CellController.h"
#include "game/board/PortalController.h"
#include "game/core/AudioFiles.h"
#include "game/core/Deps.h"
#include "game/core/GameSettings.h"
#include "game/core/InputManager.h"
#include "game/core/ObjectPool.h"
#include "game/core/StaticSettings.h"
#include "game/presentation/CameraController.h"
#include "game/presentation/SmokePoofEffect.h"
#include "game/presentation/PlayerUnitStarsController.h"
#include "game/presentation/PlayerUnitsUIController.h"
#include "game/presentation/UIController.h"

namespace game {

using engine::Vector3;

// The speed is carried from call to call in velocity, so the caller has to pass the same variable
// every frame.
Vector3 BaseMergeable::SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity,
                                  float smoothTime, float deltaTime) {
    // The floor keeps the next division finite when the smoothing time is 0.
    float st = smoothTime > 1e-4f ? smoothTime : 1e-4f;
    float omega = 2.0f / st;
    float x = omega * deltaTime;
    float d = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    Vector3 change = current - target;
    Vector3 temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * d;
    Vector3 out = target + (change + temp) * d;
    // Never overshoot: a step past the target lands on it and stops.
    if (glm::dot(target - current, out - target) > 0) {
        out = target;
        velocity = Vector3(0, 0, 0);
    }
    return out;
}

void BaseMergeable::OnFrame() {
    if (StaticSettings::state != GameState::merge) return;
    MoveByMouse();
    // The throw routine writes the position itself; gliding as well would pull the piece off its
    // curve.
    if (throwing) return;
    if (!deps_ || !deps_->settings) return;
    transform().SetPosition(SmoothDamp(transform().Position(), targetPos, moveVel, deps_->settings->mouseMoveSpeed,
                                       engine::Time::DeltaTime()));
}

void BaseMergeable::MoveByMouse() {
    if (!taken || !world().pointer().Held()) return;
    if (!deps_ || !deps_->input || !deps_->settings) return;
    Vector3 p = deps_->input->hit.point;
    // A hit point at the origin is the empty record: nothing under the finger.
    if (engine::math::ApproxEqual(p, Vector3(0, 0, 0))) return;
    Vector3 o = deps_->settings->GetMouseOffset(type());
    Vector3 f(0, 0, 0), r(0, 0, 0);
    if (cam) {
        // Flattened so that a tilted camera does not lift the piece along with the forward offset.
        // A camera looking straight down leaves f at zero, and the z offset then has no effect.
        Vector3 fwd = cam->Forward();
        fwd.y = 0;
        if (glm::length(fwd) > 1e-5f) f = glm::normalize(fwd);
        r = cam->Right();
    }
    // Only the target moves here; the glide in OnFrame carries the piece there, so it trails the
    // finger a little.
    targetPos = p + o.z * f + o.y * engine::math::Up + o.x * r;
}

void BaseMergeable::OnTake() {
    if (deps_ && deps_->audio) StaticSettings::PlayAudio(transform(), *deps_, deps_->audio->take);
    // Clearing the flag ends the loop in _FlyToPoint at its next resume and lets OnFrame glide at
    // once.
    throwing = false;
    taken = true;
    if (deps_) deps_->takenObject = this;
}

void BaseMergeable::SetCell(CellController* newCell) {
    // A missing cell or one of the other kind changes nothing: the piece keeps its old cell and
    // stays taken.
    if (!newCell || newCell->type != type()) return;
    cell_ = newCell;
    newCell->SetUser(this);
    if (deps_) deps_->takenObject = nullptr;
    taken = false;
    targetPos = newCell->transform().Position();
    newCell->SetMaterialOnPointerUp();
}

void BaseMergeable::OnPointerUp() {
    // Runs after the drop target's own handler: a piece still held was not taken by a cell.
    if (!taken) return;
    CellController* home = cell_.get();
    if (home) home->SetUser(nullptr);
    SetCell(home);
}

void BaseMergeable::Move(CellController* newCell) {
    if (!taken || !newCell) return;
    // The old cell is freed before the new one is filled. When both are the same cell, the reverse
    // order would leave it marked empty under the piece.
    if (CellController* old = cell_.get()) old->SetUser(nullptr);
    SmokePuff(newCell->transform().Position());
    SetCell(newCell);
}

bool BaseMergeable::CanMerge(const BaseMergeable* mergeWith) const {
    if (!mergeWith) return false;
    if (mergeWith->type() != type()) return false;
    if (mergeWith->mergeSubType() != mergeSubType()) return false;
    if (mergeWith->level() != level_) return false;
    PortalController* portal = deps_ ? deps_->portal.get() : nullptr;
    // Levels count from 0 and LastLevel is an index: a chain of three levels gives 2, so two
    // pieces of level 1 merge (2 >= 2) and two of level 2 do not (2 >= 3).
    return portal && portal->LastLevel(type()) >= level_ + 1;
}

bool BaseMergeable::Merge(BaseMergeable* mergeWith, CellController* mergeWithCell) {
    // Success also proves that deps_ is set, since the portal was reached through it; the lines
    // below rely on that.
    if (!CanMerge(mergeWith)) return false;
    if (deps_->audio) StaticSettings::PlayAudio(transform(), *deps_, deps_->audio->merge);
    // Keep what the new piece needs: Disable clears the cells and hides both pieces.
    std::shared_ptr<Deps> d = deps_;
    int nextLevel = level_ + 1;
    int subType = mergeSubType();
    engine::Ref<CellController> target(mergeWithCell);
    Disable();
    mergeWith->Disable();
    d->takenObject = nullptr;
    if (PortalController* portal = d->portal.get()) {
        // Both old cells are already free here, so the new piece is seated in an empty target.
        if (target) portal->GetNewObject(nextLevel, target.get(), subType, false);
        portal->SavePositions();
    }
    if (target) SmokePuff(target->transform().Position());
    return true;
}

void BaseMergeable::SetData(int _level, int /*_subType*/, std::shared_ptr<Deps> _deps) {
    // Deps must not be null: the lines below use it unchecked.
    deps_ = std::move(_deps);
    level_ = _level;
    // A board without the camera modes (unit fixtures) reads the main camera itself.
    if (CameraController* cc = deps_->camController.get(); cc && cc->cam())
        cam = &cc->cam()->transform();
    else if (engine::Camera* main = world().MainCamera())
        cam = &main->transform();
    deps_->onPointerUp.Add(this, &BaseMergeable::OnPointerUp);
}

void BaseMergeable::Disable() {
    if (CellController* c = cell_.get()) c->SetUser(nullptr);
    cell_ = nullptr;
    taken = false;
    // Pairs with the Add in SetData, which runs again when the piece is reused.
    if (deps_) deps_->onPointerUp.Remove(this, &BaseMergeable::OnPointerUp);
    // A throw still under way ends here: a piece off the board never lands (no badge, puff
    // or landing configuration).
    if (throwRoutine_) StopRoutine(throwRoutine_);
    throwRoutine_ = {};
    throwing = false;
    object().SetActive(false);
    // Deactivating the badge hands it back to the pool.
    if (PlayerUnitStarsController* badge = stars.get()) badge->object().SetActive(false);
    stars = nullptr;
}

void BaseMergeable::FlyToPoint(engine::Transform& from, engine::Transform& to) {
    // A new throw of the same piece replaces one still under way.
    if (throwRoutine_) StopRoutine(throwRoutine_);
    throwRoutine_ = StartRoutine(_FlyToPoint(&from, &to));
}

engine::Routine BaseMergeable::_FlyToPoint(engine::Ref<engine::Transform> from, engine::Ref<engine::Transform> to) {
    OnThrowStart();
    Vector3 fromPos = from ? from->Position() : transform().Position();
    Vector3 toPos = to ? to->Position() : targetPos;
    // The curve is the settings asset's own: every throw under way follows the latest keys.
    GameSettings::ThrowSettings& ts = deps_->settings->throwSettings;
    // Key 0 is the start height, key 1 a random peak and key 2 the landing height, so the curve
    // asset needs at least three keys.
    ts.yCurve.SetKeyValue(0, fromPos.y);
    ts.yCurve.SetKeyValue(1, engine::Random::Range(ts.yHighPoint.x, ts.yHighPoint.y));
    ts.yCurve.SetKeyValue(2, toPos.y);
    float p = 0;
    throwing = true;
    while (p < 1 && throwing) {
        // With a moveTime of 0.5, a frame of 0.1 seconds adds 0.2, so the flight takes about five
        // frames. A moveTime of 0 finishes in one step.
        p += ts.moveTime > 0 ? engine::Time::DeltaTime() / ts.moveTime : 1.0f;
        // Both ends are read again each frame, so x and z follow a moving end; if one is gone, its
        // last position is kept.
        if (from) fromPos = from->Position();
        if (to) toPos = to->Position();
        float t = engine::math::Clamp01(p);
        transform().SetPosition(Vector3(engine::math::Lerp(fromPos.x, toPos.x, t), ts.yCurve.Evaluate(p),
                                        engine::math::Lerp(fromPos.z, toPos.z, t)));
        co_await engine::NextFrame{};
    }
    // Also reached when OnTake cuts the flight short, so a piece caught in the air still gets its
    // puff and badge. StopRoutine, in contrast, skips this.
    OnThrowEnd(true);
    throwing = false;
    throwRoutine_ = {};
}

void BaseMergeable::OnThrowEnd(bool effect) {
    if (effect) SmokePuff(transform().Position());
    SpawnStars();
}

void BaseMergeable::SpawnStars() {
    ObjectPool* pool = deps_ ? deps_->objectPool.get() : nullptr;
    UIController* ui = deps_ ? deps_->uiController.get() : nullptr;
    PlayerUnitsUIController* units = ui ? ui->UnitsUI.get() : nullptr;
    if (!pool || !units) return;
    stars = pool->GetFromPool<PlayerUnitStarsController>(Vector3(0, 0, 0), engine::math::Identity(), &units->transform());
    // Levels count from 0 while stars count from 1, so a level 0 piece shows one star.
    if (PlayerUnitStarsController* badge = stars.get()) badge->Initialize(level_ + 1, uiPositionTarget.get());
}

void BaseMergeable::SmokePuff(const Vector3& position) {
    ObjectPool* pool = deps_->objectPool.get();
    if (!pool) return;
    if (auto* puff = pool->GetFromPool<SmokePoofEffect>(position, engine::math::Identity(), nullptr))
        puff->Initialize(SmokePoofEffect::Size::Medium);
}

}  // namespace game
