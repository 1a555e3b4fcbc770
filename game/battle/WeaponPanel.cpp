/*
 * Takes a card from drag to drop. The drag handlers store finger positions and decide when the
 * card is lifted; from then on OnFrame moves it and records what lies under it in isOnFighter and
 * playerFighter. ApplyCard acts on that last record at the drop, so it does no ray cast of its
 * own. Init must come first: it supplies the piece, camera, canvas and scroll view and creates the
 * shake.
 */
#include "game/battle/WeaponPanel.h"

#include <algorithm>
#include <string>

#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/FightEnergyManager.h"
#include "game/battle/OutlineSetter.h"
#include "game/battle/PlayerFighter.h"
#include "game/battle/WeaponPanelCoverController.h"
#include "game/battle/WeaponPanelStarsController.h"
#include "game/board/WeaponMergeable.h"
#include "game/core/Deps.h"
#include "game/core/WeaponSettings.h"

namespace game {

using engine::Vector2;
using engine::Vector3;

// Returned by value, so default settings can stand in when the context has none.
GameSettings::CardSettings WeaponPanel::settings() const {
    return deps && deps->settings ? deps->settings->cardSettings : GameSettings::CardSettings{};
}

void WeaponPanel::Init(WeaponMergeable* _mergeable, engine::Transform* _canvas, engine::Camera* _cam,
                       engine::ScrollRect* _scrollRect) {
    mergeable = _mergeable;
    if (_mergeable && _mergeable->settings()) {
        if (weaponIcon) weaponIcon->sprite = _mergeable->settings()->weaponIcon;
        if (energyText) energyText->text = std::to_string(_mergeable->settings()->price);
    }
    // The star count is one above the level: a piece at level 0 asks for 1 star.
    if (stars && _mergeable) stars->ShowStars(_mergeable->level() + 1);
    canvas = _canvas;
    cam = _cam;
    scrollRect = _scrollRect;
    // The parent at this moment is where an unused card goes back to, so Init must run while the
    // card is in the strip.
    scrollContent = object().Parent() ? &object().Parent()->transform() : nullptr;
    if (deps) deps->onGameEnd.Add(this, &WeaponPanel::OnGameEnd);
    // Made once, paused and kept after it completes, so every refusal restarts the same shake.
    shakeTween = engine::Tween::ShakeRotation(transform(), settings().shakeDuration, Vector3(0, 0, 20), 50, 150, true)
                     .Pause()
                     .SetAutoKill(false);
}

void WeaponPanel::OnDestroy() {
    if (deps) deps->onGameEnd.Remove(this, &WeaponPanel::OnGameEnd);
}

void WeaponPanel::OnGameEnd(bool) { object().SetActive(false); }

int WeaponPanel::Price() const {
    const WeaponMergeable* m = mergeable.get();
    return m && m->settings() ? m->settings()->price : 0;
}

engine::SceneObject* WeaponPanel::ScrollObject() const {
    engine::ScrollRect* s = scrollRect.get();
    return s ? &s->object() : nullptr;
}

// Heights are compared as fractions of the view, which keeps the lift distance independent of
// resolution. Without a camera, y = 540 on a screen 1080 high gives 0.5.
float WeaponPanel::ViewportY(Vector2 screen) const {
    if (engine::Camera* c = cam.get()) return c->ScreenToViewportPoint(Vector3(screen, 0)).y;
    const float h = world().ScreenSize().y;
    return h > 0 ? screen.y / h : 0.0f;
}

void WeaponPanel::OnBeginDrag(engine::PointerEventData& e) {
    // Whether this drag will scroll or lift is not known yet, so the scroll view is told of it
    // from the start.
    engine::UIEvents::BeginDrag(ScrollObject(), e);
    touchPos = e.position;
}

void WeaponPanel::OnDrag(engine::PointerEventData& e) {
    if (movingCard) {
        mousePos = e.position;
        return;
    }
    // With a threshold of 0.1, a drag begun at height 0.2 lifts the card once it passes 0.3.
    // Sideways movement does not count.
    const float rise = ViewportY(e.position) - ViewportY(touchPos);
    const float threshold = settings().cardMoveUpDistance;
    if (rise > threshold && deps) {
        // A price equal to the energy is affordable: 5 energy pays for a card costing 5.
        if (Price() > deps->fightEnergyAmount) {
            // Another full rise from here before the next shake.
            shakeTween.Restart();
            touchPos = e.position;
        } else {
            movingCard = true;
            TakeCard();
            // Paid at the lift, not at the drop; ApplyCard gives the same price back if no fighter
            // is armed.
            if (FightEnergyManager* fe = deps->fightEnergy.get()) fe->AddFightEnergy(-Price());
        }
    }
    // From the lift on, the scroll view gets no more drag events, so the strip does not scroll
    // along with the card.
    if (movingCard)
        mousePos = e.position;
    else
        engine::UIEvents::Drag(ScrollObject(), e);
}

void WeaponPanel::OnEndDrag(engine::PointerEventData& e) {
    // Sent for a lifted card too, because the scroll view was given the beginning of this drag.
    engine::UIEvents::EndDrag(ScrollObject(), e);
    if (movingCard) {
        ApplyCard();
        movingCard = false;
    }
}

void WeaponPanel::TweenLook(const Vector3& scale, float alpha) {
    const float t = settings().scaleTime;
    engine::Tween::Scale(transform(), scale, t);
    for (auto& ref : weaponImages)
        if (engine::Image* img = ref.get(); img && img->Enabled() && img->object().ActiveInHierarchy())
            engine::Tween::Fade(*img, alpha, t);
}

void WeaponPanel::TakeCard() {
    // Read before the change of parent, after which the index would count among the canvas's
    // children.
    siblingIndex = object().SiblingIndex();
    // Carried under the canvas: it stays where it was on screen, out of the strip.
    if (auto* rt = object().GetComponent<engine::RectTransform>(); rt && canvas)
        rt->SetParentKeepScreenPosition(&canvas->object());
    const auto s = settings();
    TweenLook(s.takenCardScale, s.takenCardAlpha);
}

void WeaponPanel::SetOutlines(PlayerFighter* hovered) {
    if (!deps) return;
    // With nobody hovered, or a fighter without a group, this stays null and the loop below turns
    // the outlines off.
    const FighterList* group = hovered && hovered->group() ? hovered->group().get() : nullptr;
    for (auto& ref : deps->players) {
        BaseFighter* f = ref.get();
        if (!f || !f->outline) continue;
        const bool lit = group && f->state() != FighterState::dead &&
                         std::find(group->begin(), group->end(), engine::Ref<BaseFighter>(f)) != group->end();
        f->outline->SetOuline(lit);
    }
}

void WeaponPanel::OnFrame() {
    if (mergeable && deps && cardCover) cardCover->CheckPrice(*mergeable, *deps);
    if (!movingCard) return;
    auto* rt = object().GetComponent<engine::RectTransform>();
    engine::Camera* c = cam.get();
    if (!rt || !c) return;

    // The ray starts from where the card stood in the previous frame.
    engine::RaycastHit hit;
    isOnFighter = engine::Physics::Raycast(c->ScreenPointToRay(rt->ScreenPivot()), hit, kRayDistance, kFighterMask);
    engine::Collider* col = hit.collider.get();
    // The hit object may carry no PlayerFighter, so isOnFighter can be true while this is null;
    // ApplyCard checks both.
    playerFighter = col ? col->object().GetComponent<PlayerFighter>() : nullptr;
    SetOutlines(playerFighter.get());

    // The offset is a fraction of the view, turned into pixels and added to the finger's position:
    // 0.1 in y on a view 1000 pixels high puts the card 100 pixels above the finger.
    const Vector2 offset = settings().cardOffset;
    const Vector3 at = c->ViewportToScreenPoint(Vector3(offset.x, offset.y, 0));
    rt->SetScreenPivot(Vector2(at.x + mousePos.x, at.y + mousePos.y));
}

void WeaponPanel::ApplyCard() {
    PlayerFighter* target = playerFighter.get();
    // The fighter may have died or gone since the last ray cast, so its state is tested again
    // here.
    if (isOnFighter && target && target->state() != FighterState::dead && mergeable) {
        target->GiveWeaponToGroup(*mergeable);
        object().SetActive(false);
        // OnFrame leaves the outlines alone once movingCard is cleared, so the armed group's are
        // put out here.
        SetOutlines(nullptr);
        return;  // the price stays paid
    }
    if (deps)
        if (FightEnergyManager* fe = deps->fightEnergy.get()) fe->AddFightEnergy(Price());
    if (auto* rt = object().GetComponent<engine::RectTransform>(); rt && scrollContent) {
        // The parent comes first, since the saved index counts among the strip's children.
        rt->SetParentKeepScreenPosition(&scrollContent->object());
        object().SetSiblingIndex(siblingIndex);
    }
    TweenLook(Vector3(1, 1, 1), 1);
}

}  // namespace game
