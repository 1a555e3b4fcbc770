/*
 * Links a board cell to the piece seated in it and turns presses and releases into take, move,
 * merge or swap. The dragged piece is not stored here but read from takenObject in Deps, which
 * OnTake sets and seating or merging clears. Materials follow from that: hints during a drag, the
 * free or taken look after a release.
 */
#include "game/board/CellController.h"

#include "engine/Assert.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "game/board/BaseMergeable.h"
#include "game/board/PortalController.h"
#include "game/core/Deps.h"
#include "game/core/GameSettings.h"
#include "game/core/InputManager.h"
#include "game/core/StaticSettings.h"

namespace game {

void CellController::OnFirstFrame() {
    if (deps) {
        deps->pointerUp.Add(col.get(), this);
        deps->pointerDown.Add(col.get(), this);
    }
    SetMaterialOnPointerUp();
}

void CellController::OnEnable() {
    if (!ENGINE_VERIFY(deps, "cell without Deps")) return;
    // Every Add here needs its matching Remove in OnDisable.
    deps->onPointerUp.Add(this, &CellController::SetMaterialOnPointerUp);
    deps->onPointerDown.Add(this, &CellController::SetMaterialOnPointerDown);
    deps->onStartPressed.Add(this, &CellController::MakeTransparent);
}

void CellController::OnDisable() {
    if (!ENGINE_VERIFY(deps, "cell without Deps")) return;
    deps->onPointerUp.Remove(this, &CellController::SetMaterialOnPointerUp);
    deps->onPointerDown.Remove(this, &CellController::SetMaterialOnPointerDown);
    deps->onStartPressed.Remove(this, &CellController::MakeTransparent);
}

BaseMergeable* CellController::DraggedOfMyKind() const {
    BaseMergeable* dragged = deps ? deps->takenObject.get() : nullptr;
    return (dragged && dragged->type() == type) ? dragged : nullptr;
}

void CellController::OnFrame() {
    // The hint is worked out again each frame of a drag, as the finger moves from cell to cell.
    if (StaticSettings::state != GameState::merge || !world().pointer().Held()) return;
    BaseMergeable* dragged = DraggedOfMyKind();
    if (!dragged) return;
    // The cell under the finger clears its hint so the piece over it reads well.
    InputManager* input = deps->input.get();
    if (input && input->IsHit(col.get()))
        SetMaterial(deps->settings->cellMaterials.empty);
    else
        SetMaterial(HintFor(dragged));
}

void CellController::OnPointerDown() {
    if (StaticSettings::state == GameState::fight) return;
    // A piece still flying from the portal is taken all the same; its throw ends.
    if (BaseMergeable* m = mergeable_.get()) m->OnTake();
}

void CellController::OnPointerUp() {
    if (StaticSettings::state == GameState::fight) return;
    BaseMergeable* dragged = DraggedOfMyKind();
    if (!dragged) return;
    BaseMergeable* here = mergeable_.get();
    // A piece dropped on its own cell also goes through Move, which frees the cell and seats the
    // piece again.
    if (!here || here == dragged) {
        dragged->Move(this);
    } else if (!dragged->Merge(here, this)) {
        // Swap. Seating the other piece clears the dragged one from Deps, so keep it here.
        engine::Ref<BaseMergeable> held(dragged);
        // The dragged piece's cell has to be read before held is reseated, which overwrites it.
        // With A from cell 1 dropped on B in cell 2, B goes to cell 1 first, then A replaces B as
        // the user of cell 2.
        here->SetCell(dragged->cell());
        if (held) held->SetCell(this);
    }
    if (PortalController* portal = deps->portal.get()) portal->SavePositions();
}

void CellController::SetUser(BaseMergeable* _mergeable) {
    mergeable_ = _mergeable;
    // Kept in step with mergeable_ by going through SetUser alone; writing one without the other
    // would break the free cell list and the saved rows.
    occupied_ = static_cast<bool>(mergeable_);
}

void CellController::SetMaterialOnPointerUp() {
    if (!deps || !deps->settings) return;
    const auto& m = deps->settings->cellMaterials;
    SetMaterial(occupied_ ? m.taken : m.empty);
}

const engine::MaterialRef& CellController::HintFor(const BaseMergeable* dragged) const {
    const auto& m = deps->settings->cellMaterials;
    BaseMergeable* here = mergeable_.get();
    // The dragged piece's own cell counts as free, because dropping it there is allowed.
    if (!occupied_ || here == dragged) return m.canPlace;
    // The rule needs equal kind, subtype and level, so asking from this side matches what Merge
    // asks from the dragged side on release.
    if (here && here->CanMerge(dragged)) return m.canMerge;
    return m.cantMerge;
}

void CellController::SetMaterialOnPointerDown() {
    BaseMergeable* dragged = DraggedOfMyKind();
    if (!dragged) return;
    SetMaterial(HintFor(dragged));
}

void CellController::SetMaterial(const engine::MaterialRef& mat) {
    engine::MeshRenderer* r = rend.get();
    // OnFrame calls this on every frame of a drag, so an unchanged material is not assigned again.
    if (!ENGINE_VERIFY(r, "cell without its mesh renderer") || r->SharedMaterial() == mat) return;
    r->SetSharedMaterial(mat);
}

std::pair<int, int> CellController::GetMergeableData() const {
    if (BaseMergeable* m = mergeable_.get()) return {m->mergeSubType(), m->level()};
    return {-1, -1};
}

void CellController::MakeTransparent() { StartRoutine(_MakeTransparent()); }

engine::Routine CellController::_MakeTransparent() {
    float timer = 0;
    float duration = deps && deps->settings ? deps->settings->mergeToBattleCameraTransitionDuration : 0;
    engine::Color start(1, 1, 1, 1);
    if (engine::MeshRenderer* r = rend.get()) start = r->MaterialInstance().GetColor(StaticSettings::baseColor);
    engine::Color end = start;
    end.a = 0;
    while (timer < 1) {
        // With a duration of 0.5, a frame of 0.1 seconds adds 0.2; a duration of 0 ends the fade
        // in one step.
        timer += duration > 0 ? engine::Time::DeltaTime() / duration : 1.0f;
        // The renderer's own instance: the shared cell materials and other cells stay as
        // they are, and a rest-look change during the fade is faded on from here.
        if (engine::MeshRenderer* r = rend.get())
            r->MaterialInstance().SetColor(StaticSettings::baseColor, engine::Color::Lerp(start, end, timer));
        co_await engine::NextFrame{};
    }
    // The loop waits one frame after its last colour, so the cell is hidden only after that.
    object().SetActive(false);
}

}  // namespace game
