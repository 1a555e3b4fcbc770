#include "content/ui/Ui.h"

#include "engine/ui/RectTransform.h"
#include "game/presentation/PlayerUnitBigStar.h"
#include "game/presentation/PlayerUnitSmallStars.h"
#include "game/presentation/PlayerUnitStarsController.h"

namespace content {

using engine::SceneObject;

namespace {

// Centred on the piece's badge anchor: up to three small stars in a row, the first in the
// middle so that one star stands centred on its piece, or the big one. Three small stars and
// the big one fit within a cell of the far row as the merge camera sees it.
constexpr float kSmallStar = 52, kSmallStarStep = 42, kBigStar = 84;

engine::TemplateRef StarsTemplate() {
    static const engine::TemplateRef t = engine::MakeTemplate("PlayerUnitStars", [](SceneObject& root) {
        auto& rt = root.AddComponent<engine::RectTransform>();
        rt.pivot = {0.5f, 0.5f};
        rt.sizeDelta = {2 * kSmallStarStep + kSmallStar, kBigStar};
        auto& small = root.AddComponent<game::PlayerUnitSmallStars>();
        const float offsets[] = {0, -kSmallStarStep, kSmallStarStep};
        for (int i = 0; i < 3; ++i) {
            float x = offsets[i];
            SceneObject& star = UiObject(root, "Star " + std::to_string(i),
                                         {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {x, 0}, {kSmallStar, kSmallStar}});
            AddText(star, "\u2605", kSmallStar, palette::kStar, false, engine::TextAlign::Center, true);
            star.SetActive(false);
            small.stars.emplace_back(&star);
        }
        SceneObject& big = UiObject(root, "BigStar", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {kBigStar, kBigStar}});
        AddText(big, "\u2605", kBigStar, palette::kBigStar, false, engine::TextAlign::Center, true);
        big.SetActive(false);
        auto& bigStar = root.AddComponent<game::PlayerUnitBigStar>();
        bigStar.star = &big;
        auto& badge = root.AddComponent<game::PlayerUnitStarsController>();
        badge.rectTransform = &rt;
        badge.smallStars = &small;
        badge.bigStar = &bigStar;
    });
    return t;
}

}  // namespace

void AddUiPoolTemplates(std::vector<engine::TemplateRef>& templates) { templates.push_back(StarsTemplate()); }

}  // namespace content
