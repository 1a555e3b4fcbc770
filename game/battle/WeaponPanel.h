#pragma once
// One weapon card in the battle's strip. A drag that starts on the card scrolls the strip
// until it rises far enough: then the card is paid for with fight energy and follows the
// finger, lighting the hovered player fighter's group, and a drop on a living player fighter
// arms that whole group; anywhere else the price comes back and the card returns to its
// place. A card it cannot afford shakes instead.
#include <memory>
#include <vector>

#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/core/GameSettings.h"

namespace engine {
class Transform;
}

namespace game {

class Deps;
class PlayerFighter;
class WeaponMergeable;
class WeaponPanelCoverController;
class WeaponPanelStarsController;

class WeaponPanel : public engine::Component,
                    public engine::IDragHandler,
                    public engine::IBeginDragHandler,
                    public engine::IEndDragHandler {
public:
    // Authored in the card template.
    std::shared_ptr<Deps> deps;
    engine::Ref<engine::Image> weaponIcon;
    std::vector<engine::Ref<engine::Image>> weaponImages;  // fade while the card is taken
    engine::Ref<engine::Text> energyText;
    engine::Ref<WeaponPanelStarsController> stars;
    engine::Ref<WeaponPanelCoverController> cardCover;

    // Given at Init.
    engine::Ref<engine::ScrollRect> scrollRect;
    engine::Ref<engine::Transform> scrollContent;
    engine::Ref<engine::Transform> canvas;
    engine::Ref<WeaponMergeable> mergeable;
    engine::Ref<engine::Camera> cam;

    int siblingIndex = 0;
    engine::Vector2 touchPos{0, 0};
    bool movingCard = false;
    engine::Vector2 mousePos{0, 0};
    bool isOnFighter = false;
    engine::Ref<PlayerFighter> playerFighter;
    engine::TweenHandle shakeTween;

    static constexpr float kRayDistance = 50;
    static constexpr uint32_t kFighterMask = 256;  // layer 8: the player fighters

    GameSettings::CardSettings settings() const;

    void Init(WeaponMergeable* _mergeable, engine::Transform* _canvas, engine::Camera* _cam,
              engine::ScrollRect* _scrollRect);

    void OnDrag(engine::PointerEventData& e) override;
    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;

    void OnFrame() override;
    void OnDestroy() override;

    void TakeCard();
    void ApplyCard();

private:
    void OnGameEnd(bool win);
    int Price() const;
    float ViewportY(engine::Vector2 screen) const;
    // Scale and image alpha towards the given values over scaleTime.
    void TweenLook(const engine::Vector3& scale, float alpha);
    void SetOutlines(PlayerFighter* hovered);
    engine::SceneObject* ScrollObject() const;
};

}  // namespace game
