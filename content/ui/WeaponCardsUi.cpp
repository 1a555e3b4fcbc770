/*
 * Lays out the battle's weapon cards: the pictures, a template for one card, and the strip that
 * scrolls them. BuildWeaponCards registers the pictures, builds the strip with its mask, scroll
 * view and row, then gives the WeaponCards component the pieces and the template to make cards
 * from. The template's builder works bottom up: it creates the visible parts first, then the small
 * controllers that point at them, and last the WeaponPanel that ties them together.
 */
#include "content/ui/WeaponCardsUi.h"

#include <string>

#include "content/ui/Ui.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/ui/HorizontalLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/SpriteLibrary.h"
#include "engine/ui/Text.h"
#include "game/battle/WeaponCards.h"
#include "game/battle/WeaponPanel.h"
#include "game/battle/WeaponPanelCoverController.h"
#include "game/battle/WeaponPanelStarsController.h"

namespace content {

using engine::Color;
using engine::Image;
using engine::RectTransform;
using engine::SceneObject;
using engine::SpriteShape;
using engine::Vector2;

namespace {

using K = SpriteShape::Kind;

// Sizes are in canvas units. The strip is 290 high and a card 250, which leaves 20 above and below
// a centred card.
struct CardLook {
    Vector2 size{190, 250};
    Color background = palette::kCard;
    Color price = palette::kCardPrice;
    Color star = palette::kCardStar;
    Color cover = palette::kCardCover;
    Color strip = palette::kCardStrip;
    float stripHeight = 290;
    // Taken off twice, so on a canvas 1080 wide the strip is 1080 - 2 * 20 = 1040 wide.
    float stripInset = 20;  // from either side of the screen: cards scroll under its edges
    float padding = 28;
    float spacing = 22;
};
const CardLook kLook;

}  // namespace

void RegisterCardSprites() {
    using palette::kIconDark, palette::kIconGold, palette::kIconSteel, palette::kIconWood;
    // Corners are fractions of the picture, so one shape list serves icons of different sizes.
    // Neighbouring parts overlap a little to leave no gap: the blade starts at 0.32, just inside
    // the guard, which ends at 0.33.
    engine::SpriteLibrary::Register("sword", {
        {K::Box, {0.45f, 0.32f}, {0.55f, 0.95f}, kIconSteel},
        {K::Box, {0.28f, 0.25f}, {0.72f, 0.33f}, kIconGold},
        {K::Box, {0.46f, 0.09f}, {0.54f, 0.25f}, kIconWood},
        {K::Ellipse, {0.42f, 0.02f}, {0.58f, 0.11f}, kIconGold},
    });
    engine::SpriteLibrary::Register("rifle", {
        {K::Rounded, {0.04f, 0.34f}, {0.3f, 0.56f}, kIconWood, 0.2f},
        {K::Box, {0.26f, 0.46f}, {0.74f, 0.62f}, kIconDark},
        {K::Box, {0.72f, 0.52f}, {0.97f, 0.58f}, kIconSteel},
        {K::Box, {0.46f, 0.26f}, {0.56f, 0.46f}, kIconDark},
        {K::Box, {0.3f, 0.3f}, {0.37f, 0.46f}, kIconWood},
    });
    engine::SpriteLibrary::Register("hammer", {
        {K::Box, {0.46f, 0.04f}, {0.54f, 0.7f}, kIconWood},
        {K::Rounded, {0.18f, 0.64f}, {0.82f, 0.93f}, kIconSteel, 0.18f},
        {K::Box, {0.44f, 0.6f}, {0.56f, 0.66f}, kIconDark},
    });
}

engine::TemplateRef CardTemplate(const std::shared_ptr<game::Deps>& deps) {
    // Captures the shared pointer by value, so the builder can still run after this function has
    // returned. Unlike a static template, this one is made anew on each call, because it is tied
    // to the given deps.
    return engine::MakeTemplate("Card", [deps](SceneObject& root) {
        auto& rt = root.AddComponent<RectTransform>();
        rt.sizeDelta = kLook.size;
        Image& background = AddImage(root, kLook.background, "card");
        // Must follow AddImage, which turns touches off.
        background.raycastTarget = true;  // the card takes its own drags
        background.cornerRadius = 22;

        // The icon hangs from the card's top, while the price and stars stand on its bottom. At a
        // height of 250 the icon covers 92 to 232 from the bottom, the price 14 to 70 and the star
        // row 76 to 104, so a change of card height shifts them against each other.
        SceneObject& icon = UiObject(root, "Icon", {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -18}, {140, 140}});
        Image& iconImage = AddImage(icon, palette::kNoTint);

        SceneObject& price = UiObject(root, "Price", {{0, 0}, {1, 0}, {0.5f, 0}, {0, 14}, {0, 56}});
        auto& text = price.AddComponent<engine::Text>();
        text.color = kLook.price;
        text.fontSize = 46;
        text.bold = true;
        text.shadow = true;

        SceneObject& starRow = UiObject(root, "Stars", {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 76}, {120, 28}});
        auto& stars = root.AddComponent<game::WeaponPanelStarsController>();
        // Centres fall at -36, 0 and 36; with stars 26 wide the row spans 98 of its 120.
        for (int i = 0; i < 3; ++i) {
            SceneObject& s = UiObject(starRow, "Star " + std::to_string(i),
                                      {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {float(i - 1) * 36, 0}, {26, 26}});
            AddImage(s, kLook.star, "circle");
            s.SetActive(false);
            stars.normalStars.push_back(&s);
        }
        // Shares its centre with the middle small star and is larger, 44 against 26, so it would
        // cover that star if both were on.
        SceneObject& epic = UiObject(starRow, "EpicStar", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {44, 44}});
        AddImage(epic, kLook.star, "circle");
        epic.SetActive(false);
        stars.epicStar = &epic;

        // Created after the other children so that it is drawn over them.
        SceneObject& cover = UiObject(root, "Cover", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
        Image& coverImage = AddImage(cover, kLook.cover, "card");
        coverImage.cornerRadius = 22;
        // Only the image is disabled; the object stays active, so enabling the image is enough to
        // show the cover.
        coverImage.SetEnabled(false);
        auto& coverCtl = root.AddComponent<game::WeaponPanelCoverController>();
        coverCtl.coverImage = &coverImage;

        // Comes last because it takes the addresses of the parts built above.
        auto& panel = root.AddComponent<game::WeaponPanel>();
        panel.deps = deps;
        panel.weaponIcon = &iconImage;
        panel.weaponImages = {&background, &iconImage};
        panel.energyText = &text;
        panel.stars = &stars;
        panel.cardCover = &coverCtl;
    });
}

RectTransform& BuildWeaponCards(SceneObject& canvas, const std::shared_ptr<game::Deps>& deps) {
    RegisterCardSprites();
    // Covers the canvas and stays active while the strip under it is off, so the cards component
    // can sit here and still run.
    SceneObject& holder = UiObject(canvas, "WeaponCards", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    // Along the bottom edge; the cards component moves it out of view at its first frame.
    SceneObject& strip = UiObject(holder, "Strip",
                                  {{0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {-2 * kLook.stripInset, kLook.stripHeight}});
    // Lets the strip itself catch touches that land between the cards.
    AddImage(strip, kLook.strip).raycastTarget = true;
    // Cards in the strip show only inside it; a taken card leaves it and is drawn whole.
    strip.AddComponent<engine::RectMask>();
    auto& scroll = strip.AddComponent<engine::ScrollRect>();
    // Pinned to the strip's left edge at full height, with zero width to begin with. The pivot on
    // the left makes added width extend to the right.
    SceneObject& content = UiObject(strip, "Content", {{0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {0, 0}});
    auto& layout = content.AddComponent<engine::HorizontalLayout>();
    layout.padding = kLook.padding;
    layout.spacing = kLook.spacing;
    scroll.content = content.GetComponent<RectTransform>();
    strip.SetActive(false);

    auto& cards = holder.AddComponent<game::WeaponCards>();
    cards.deps = deps;
    cards.cards = strip.GetComponent<RectTransform>();
    cards.cardsParent = content.GetComponent<RectTransform>();
    cards.cardTemplate = CardTemplate(deps);
    cards.canvas = &canvas.transform();
    cards.scrollRect = &scroll;
    return *strip.GetComponent<RectTransform>();
}

}  // namespace content
