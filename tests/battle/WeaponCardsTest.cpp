// Weapon cards on the real level scene: the strip at start pressed, and the card drag
// (rise, shake, pay, carry, outline, drop or refund) through the UI's pointer events, with
// hand-made player fighters on the fighters' layer.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "board/BoardFixture.h"
#include "content/battle/Balance.h"
#include "engine/Log.h"
#include "engine/Material.h"
#include "engine/physics/Collider.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/BaseWeapon.h"
#include "game/battle/EnemyFighter.h"
#include "game/battle/FightEnergyManager.h"
#include "game/battle/OutlineSetter.h"
#include "game/battle/PlayerFighter.h"
#include "game/battle/WeaponCards.h"
#include "game/battle/WeaponPanel.h"
#include "game/battle/WeaponPanelCoverController.h"
#include "game/battle/WeaponPanelStarsController.h"
#include "game/board/WeaponMergeable.h"
#include "game/core/BattleUnitSettings.h"
#include "game/core/WeaponSettings.h"

namespace {

using board_test::U;
using board_test::W;
using engine::Vector2;
using engine::Vector3;
using game::WeaponType;

class WeaponCardsTest : public board_test::BoardTest {
public:
    // Weapon pieces in cells 1, 3 and 4 (gaps at 0, 2 and 5): sword 0, rifle 2, hammer 3; one
    // unit piece, so start can be pressed.
    void BootBoard() {
        Boot(board_test::SaveText(100, 0, {{1, 0, 0, 4}, {0, 0, 0, 1}, {0, 1, 2, 3}, {0, 2, 3, 4}}));
        // A rise of exactly 120 px is the threshold, exact in float viewport units.
        deps->settings->cardSettings.cardMoveUpDistance = 0.0625f;
    }
    void PressStart() {
        Tap(ScreenOf("Level/StartButton"));
        Step(30);  // the strip's slide is over; the camera may still be on its way
    }

    game::PlayerFighter& Fighter(const std::string& name, Vector3 at) {
        engine::SceneObject& o = world.CreateObject(name);
        o.transform().SetPosition(at);
        o.SetLayer(8);
        engine::World::Batch batch(world);
        auto& col = o.AddComponent<engine::BoxCollider>();
        col.SetTrigger(true);
        auto& rend = o.AddComponent<engine::MeshRenderer>();
        rend.SetSharedMaterial(engine::MakeMaterial("Body", {1, 1, 1, 1}));
        auto& outline = o.AddComponent<game::OutlineSetter>();
        outline.rend = &rend;
        outline.color = {0, 1, 1, 1};
        auto& f = o.AddComponent<game::PlayerFighter>();
        f.outline = &outline;
        f.baseCol = &col;
        f.meleeSettings = content::WeaponSettingsFor(WeaponType::melee, 0);
        return f;
    }
    // Two groups on the board's ground, three fighters and one, and an enemy far away so
    // that a player's death ends nothing.
    void Army() {
        auto unit = content::UnitSettingsFor(game::UnitType::viking);
        groupA = std::make_shared<game::FighterList>();
        for (int i = 0; i < 3; ++i) groupA->push_back(&Fighter("A" + std::to_string(i), {-3.0f + 1.5f * i, 0.5f, 1}));
        groupB = std::make_shared<game::FighterList>(game::FighterList{&Fighter("B", {3, 0.5f, 1})});
        for (auto& f : *groupA) f->Init(deps, groupA, unit);
        (*groupB)[0]->Init(deps, groupB, unit);
        engine::SceneObject& e = world.CreateObject("Enemy");
        e.transform().SetPosition({0, 0, 40});
        engine::World::Batch batch(world);
        auto& enemy = e.AddComponent<game::EnemyFighter>();
        enemy.meleeSettings = content::WeaponSettingsFor(WeaponType::melee, 0);
        enemy.Init(deps, std::make_shared<game::FighterList>(game::FighterList{&enemy}), unit);
    }

    game::WeaponCards& Cards() { return *world.FindComponentOfType<game::WeaponCards>(true); }
    game::WeaponPanel& Card(int i) { return *Cards().MadeCards().at(i); }
    engine::RectTransform& Rect(game::WeaponPanel& c) { return *c.object().GetComponent<engine::RectTransform>(); }
    Vector2 CardPoint(int i) { return Rect(Card(i)).ScreenPivot(); }
    // Where the pointer goes so that the carried card lies over a world point.
    Vector2 PointerFor(Vector3 at) {
        return ScreenOf(at) - Vector2(0, deps->settings->cardSettings.cardOffset.y * world.ScreenSize().y);
    }
    // Carries the card over a world point, aimed again every frame as the camera may move,
    // and holds it there for the card's ray.
    void Hover(Vector3 at) {
        const Vector2 from = world.pointer().Position();
        for (int i = 1; i <= 12; ++i) {
            world.pointer().Move(from + (PointerFor(at) - from) * std::min(1.0f, float(i) / 10.0f));
            Step();
        }
    }
    // Working copies of weapon pieces: live top-level objects whose piece part is off.
    // Copies held by player fighters (enemies may hold start weapons of their own).
    int WeaponCopies() {
        int n = 0;
        for (engine::SceneObject* r : world.Roots())
            if (auto* m = r->GetComponent<game::WeaponMergeable>(); m && !m->Enabled() && r->ActiveSelf()) {
                game::BaseWeapon* w = m->weapon.get();
                if (!w || !w->user() || !dynamic_cast<game::PlayerFighter*>(w->user())) continue;
                ++n;
            }
        return n;
    }
    bool Lit(game::BaseFighter& f) { return f.outline->HasOutline(); }
    std::string WeaponOf(const engine::Ref<game::BaseFighter>& f) {
        return game::Name(f->currentWeapon()->settings()->type);
    }
    // Presses a card low down and starts its drag 10 px higher, at y 150, where the rise counts
    // from: 150 and 150 + 120 are exact in viewport units of a 1920 px screen.
    Vector2 Grab(int i) {
        Vector2 p(CardPoint(i).x, 140);
        Press(p);
        MoveTo(p + Vector2(0, 10), 1);
        return p + Vector2(0, 10);
    }

    game::FighterListRef groupA, groupB;
};

TEST_F(WeaponCardsTest, StartMakesOneCardPerWeaponCellInCellOrderAndTheStripSlidesInAndOut) {
    BootBoard();
    auto& strip = *Cards().cards;
    EXPECT_FALSE(strip.object().ActiveSelf());
    EXPECT_FLOAT_EQ(strip.anchoredPosition.y, -290);  // waiting below the screen

    engine::Log::Capture log;
    PressStart();
    ASSERT_EQ(Cards().MadeCards().size(), 3u);
    const WeaponType kinds[] = {WeaponType::sword, WeaponType::rifle, WeaponType::hammer};
    // Stars by level + 1: one, three small ones, the big one alone.
    const std::vector<std::vector<bool>> stars = {{1, 0, 0, 0}, {1, 1, 1, 0}, {0, 0, 0, 1}};
    for (int i = 0; i < 3; ++i) {
        game::WeaponPanel& c = Card(i);
        EXPECT_EQ(c.object().Path(), "UI/WeaponCards/Strip/Content/Card " + std::to_string(i));
        EXPECT_EQ(c.mergeable->weaponType, kinds[i]);
        EXPECT_EQ(c.energyText->text, std::to_string(c.mergeable->settings()->price));
        EXPECT_EQ(c.weaponIcon->sprite, game::Name(kinds[i]));
        EXPECT_FALSE(c.mergeable->object().ActiveSelf());  // the piece left the board
        std::vector<bool> shown;
        for (auto& s : c.stars->normalStars) shown.push_back(s->ActiveSelf());
        shown.push_back(c.stars->epicStar->ActiveSelf());
        EXPECT_EQ(shown, stars[i]) << i;
    }
    for (int i = 0; i < 6; ++i) EXPECT_EQ(PieceIn(W, i), nullptr);
    EXPECT_TRUE(strip.object().ActiveSelf());
    EXPECT_FLOAT_EQ(strip.anchoredPosition.y, 0);
    EXPECT_LT(CardPoint(0).x, CardPoint(1).x);
    EXPECT_LT(CardPoint(1).x, CardPoint(2).x);
    EXPECT_EQ(log.Lines().size(), 0u);

    // A piece above the epic level shows no star and says so.
    Card(0).stars->ShowStars(5);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Weapon card level cannot be 5 level"));

    deps->onGameEnd.Raise(false);
    Step(30);
    EXPECT_FLOAT_EQ(strip.anchoredPosition.y, -290);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(Card(i).object().ActiveSelf());
}

TEST_F(WeaponCardsTest, AnEmptyWeaponFieldShowsNoStripAndGameEndLeavesItAlone) {
    Boot(board_test::SaveText(100, 0, {{1, 0, 0, 4}}));
    PressStart();
    auto& strip = *Cards().cards;
    EXPECT_TRUE(Cards().MadeCards().empty());
    EXPECT_FALSE(strip.object().ActiveSelf());
    deps->onGameEnd.Raise(true);
    Step(30);
    EXPECT_FLOAT_EQ(strip.anchoredPosition.y, -290);
}

TEST_F(WeaponCardsTest, ACardTooDearShakesAndNeedsAnotherFullRiseWhileTheStripScrolls) {
    BootBoard();
    PressStart();
    ASSERT_EQ(deps->fightEnergyAmount, 4);
    game::WeaponPanel& rifle = Card(1);  // price 5
    ASSERT_EQ(rifle.mergeable->settings()->price, 5);
    EXPECT_TRUE(rifle.cardCover->coverImage->Enabled());

    Vector2 from = Grab(1);
    MoveTo(from + Vector2(0, 120), 1);  // exactly the threshold: nothing but scrolling
    EXPECT_FALSE(rifle.shakeTween.IsPlaying());
    EXPECT_EQ(rifle.touchPos, from);
    MoveTo(from + Vector2(0, 121), 1);
    EXPECT_TRUE(rifle.shakeTween.IsPlaying());
    EXPECT_EQ(rifle.touchPos, from + Vector2(0, 121));  // the next rise counts from here
    Step(30);
    MoveTo(from + Vector2(0, 200), 1);  // 79 px more: no second shake
    EXPECT_FALSE(rifle.shakeTween.IsPlaying());
    EXPECT_FALSE(rifle.movingCard);
    EXPECT_EQ(rifle.object().Parent()->Name(), "Content");
    Release(from + Vector2(0, 200));
    EXPECT_EQ(deps->fightEnergyAmount, 4);
}

TEST_F(WeaponCardsTest, ADropOnAFighterArmsItsWholeGroupDeadIncludedAndTurnsTheOutlinesOff) {
    BootBoard();
    Army();
    PressStart();
    game::WeaponPanel& sword = Card(0);  // price 2
    (*groupA)[2]->TakeDamage(1000);      // a dead member is armed too
    ASSERT_EQ(deps->players.size(), 3u);
    deps->fightEnergy->AddFightEnergy(-2);  // exactly the price is enough

    Vector2 from = Grab(0);
    MoveTo(from + Vector2(0, 121), 1);
    ASSERT_TRUE(sword.movingCard) << deps->fightEnergyAmount << " " << game::Name(game::StaticSettings::state);
    EXPECT_EQ(deps->fightEnergyAmount, 0);  // paid at once
    EXPECT_EQ(sword.object().Path(), "UI/Card 0");

    Hover((*groupA)[0]->transform().Position());
    EXPECT_TRUE(sword.isOnFighter);
    EXPECT_EQ(sword.playerFighter.get(), (*groupA)[0].get());
    EXPECT_TRUE(Lit(*(*groupA)[0]) && Lit(*(*groupA)[1]));
    EXPECT_FALSE(Lit(*(*groupB)[0]));

    Release(world.pointer().Position());
    // One copy of the piece per member of the group, none for the other group.
    EXPECT_EQ(WeaponCopies(), 3);
    EXPECT_EQ(WeaponOf((*groupB)[0]), "melee");
    for (auto& f : deps->players) EXPECT_FALSE(Lit(*f));
    EXPECT_FALSE(sword.object().ActiveSelf());
    EXPECT_EQ(deps->fightEnergyAmount, 0);  // the price stays paid
}

TEST_F(WeaponCardsTest, ADropOnNothingOrOnTheDeadRefundsWithinTheCapAndPutsTheCardBackInItsPlace) {
    BootBoard();
    Army();
    PressStart();
    (*groupA)[2]->TakeDamage(1000);
    deps->fightEnergy->AddFightEnergy(10);  // to the cap of 10
    game::WeaponPanel& rifle = Card(1);     // price 5
    const Vector2 home = CardPoint(1);

    struct Case {
        const char* what;
        Vector3 over;
        game::BaseFighter* found;
    };
    const Case cases[] = {
        {"the sky", Vector3(0, 30, 40), nullptr},
        {"a dead fighter", (*groupA)[2]->transform().Position(), (*groupA)[2].get()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Vector2 from = Grab(1);
        MoveTo(from + Vector2(0, 121), 1);
        ASSERT_TRUE(rifle.movingCard);
        EXPECT_EQ(deps->fightEnergyAmount, 5);
        deps->fightEnergy->AddFightEnergy(3);  // a kill reward during the carry
        Hover(c.over);
        EXPECT_EQ(rifle.playerFighter.get(), c.found);
        Release(world.pointer().Position());
        EXPECT_EQ(deps->fightEnergyAmount, 10);  // 8 + 5, clamped
        EXPECT_EQ(rifle.object().Path(), "UI/WeaponCards/Strip/Content/Card 1");
        EXPECT_EQ(rifle.object().SiblingIndex(), 1);
        Step(30);
        EXPECT_NEAR(glm::distance(CardPoint(1), home), 0, 0.01f);
        EXPECT_FLOAT_EQ(rifle.transform().LocalScale().x, 1);
        EXPECT_EQ(WeaponCopies(), 0);
    }
}

}  // namespace
