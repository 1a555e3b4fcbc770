#pragma once
// The strip of weapon cards. It waits below the screen from its first frame; at start pressed
// every weapon piece on the weapon field becomes a card (in cell order) and leaves the board,
// and the strip slides up if any card was made; at game end it slides away again.
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace engine {
class Transform;
}

namespace game {

class Deps;
class WeaponPanel;

class WeaponCards : public engine::Component {
public:
    static constexpr float kSlideTime = 0.3f;

    std::shared_ptr<Deps> deps;
    engine::Ref<engine::RectTransform> cards;        // the strip; inactive until a card exists
    engine::Ref<engine::RectTransform> cardsParent;  // the scroll view's content
    engine::TemplateRef cardTemplate;                // root carries a WeaponPanel
    engine::Ref<engine::Transform> canvas;
    engine::Ref<engine::ScrollRect> scrollRect;

    void OnFirstFrame() override;
    void OnDestroy() override;

    void SetCards();
    void HideCards(bool win);

    // The cards made at start pressed, in the order they were made.
    const std::vector<engine::Ref<WeaponPanel>>& MadeCards() const { return madeCards_; }

private:
    void Slide(float by);
    std::vector<engine::Ref<WeaponPanel>> madeCards_;
};

}  // namespace game
