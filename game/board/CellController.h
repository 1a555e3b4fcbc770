#pragma once
// One cell of a merge field: holds at most one piece of its field's kind, takes it on a
// press, receives the dragged piece on a release (move, merge or swap), shows by its
// material whether it is free or taken and, during a drag, where the piece can go; fades
// out and hides when the fight starts.
#include <memory>
#include <utility>

#include "engine/Component.h"
#include "engine/Material.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/physics/Collider.h"
#include "game/core/Enums.h"
#include "game/core/IPointerDown.h"
#include "game/core/IPointerUp.h"

namespace game {

class Deps;
class BaseMergeable;

class CellController : public engine::Component, public IPointerDown, public IPointerUp {
public:
    std::shared_ptr<Deps> deps;
    engine::Ref<engine::Collider> col;
    engine::Ref<engine::MeshRenderer> rend;
    // Stamped by the field at its first frame; weapon until then.
    MergeableType type = MergeableType::weapon;

    BaseMergeable* mergeable() const { return mergeable_.get(); }
    bool occupied() const { return occupied_; }

    void OnFirstFrame() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;

    void OnPointerDown() override;
    void OnPointerUp() override;

    void SetUser(BaseMergeable* _mergeable);
    void SetMaterialOnPointerUp();
    // The piece's subtype and level, or -1 and -1.
    std::pair<int, int> GetMergeableData() const;

private:
    void SetMaterialOnPointerDown();
    // The drag hint for a dragged piece of this cell's kind.
    const engine::MaterialRef& HintFor(const BaseMergeable* dragged) const;
    void SetMaterial(const engine::MaterialRef& mat);
    void MakeTransparent();
    engine::Routine _MakeTransparent();
    // The dragged piece when it is alive and of this cell's kind.
    BaseMergeable* DraggedOfMyKind() const;

    engine::Ref<BaseMergeable> mergeable_;
    bool occupied_ = false;
};

}  // namespace game
