#include "content/board/HeldWeaponLook.h"

#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "game/battle/BaseWeapon.h"
#include "game/board/WeaponMergeable.h"

namespace content {

void HeldWeaponLook::OnFirstFrame() {
    game::WeaponMergeable* piece = object().GetComponent<game::WeaponMergeable>();
    if (!piece || piece->Enabled()) return;
    for (auto& s : stand)
        if (engine::SceneObject* o = s.get()) o->SetActive(false);
    if (engine::Transform* m = model.get()) m->SetLocalScale(engine::Vector3(heldScale));
    // The grip moved with the model: the hand holds the weapon by its new place.
    game::BaseWeapon* w = piece->weapon.get();
    if (w && w->joint()) w->gripOffset = transform().InverseTransformPoint(w->joint()->Position());
}

}  // namespace content
