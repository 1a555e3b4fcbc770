/*
 * Tests of how fighters look: outline, animation triggers, idle poses, random helmets and skins,
 * and the throw wobble of the limbs. Each test builds its objects in the fixture's world, drives
 * them by direct calls or by frame steps, then reads back materials, trigger counts, meshes or
 * velocities. Random results are predicted by seeding the shared generator, taking the same draws
 * in the same order, and seeding it again before the real call, so an added or reordered draw in
 * the game code changes the outcome.
 */
#include "BattleFixture.h"

#include <vector>

#include "engine/Random.h"
#include "game/battle/HelmetSetter.h"
#include "game/battle/ModelChanger.h"

namespace battle_test {
namespace {

using engine::Color;
using game::StaticSettings;

// Differs from both the black and the green the test expects, so finding it afterwards proves that
// no colour was written in between.
constexpr Color kSentinel{0.3f, 0.3f, 0.3f, 0.3f};

// The outline writes its two properties on every listed renderer's own material, and only
// when it changes; switching it off leaves a thin black contour.
TEST_F(BattleTest, TheOutlineWritesOnlyOnChange) {
    auto asset = engine::MakeMaterial("Fighter", {1, 0, 0});
    asset->SetFloat(StaticSettings::outlineWidth, 2);
    engine::SceneObject& o = world.CreateObject("Fighter");
    std::vector<engine::MeshRenderer*> rends;
    for (int i = 0; i < 2; ++i) {
        auto& r = world.CreateObject("Limb", &o).AddComponent<engine::MeshRenderer>();
        // Both renderers share one asset, which lets the last check tell writes to per-renderer
        // instances from writes to the asset itself.
        r.SetSharedMaterial(asset);
        rends.push_back(&r);
    }
    auto& outline = o.AddComponent<game::OutlineSetter>();
    outline.rend = rends[0];
    outline.others = {rends[1]};
    Step();
    // Overwrites only the colour, so the width must still hold what the outline last wrote, or the
    // authored 2 if it wrote none.
    auto mark = [&] {
        for (auto* r : rends) r->MaterialInstance().SetColor(StaticSettings::outlineColor, kSentinel);
    };
    auto expect = [&](float width, Color c) {
        for (auto* r : rends) {
            EXPECT_EQ(r->MaterialInstance().GetFloat(StaticSettings::outlineWidth), width);
            EXPECT_EQ(r->MaterialInstance().GetColor(StaticSettings::outlineColor), c);
        }
    };
    expect(2, Color(0, 0, 0, 1));  // the first frame: black, the authored width

    mark();
    outline.SetOuline(false);  // off already: nothing written
    expect(2, kSentinel);
    outline.SetColor({0, 1, 0, 1});
    outline.SetColor({0, 0, 1, 1});  // the first colour wins
    outline.SetOuline(true);
    expect(4, Color(0, 1, 0, 1));
    mark();
    outline.SetOuline(true);
    expect(4, kSentinel);
    outline.SetOuline(false);
    expect(0.1f, Color(0, 0, 0, 1));
    // The outline colour went to the renderers' instances only; a write to the asset would have
    // reached everything that shares it.
    EXPECT_FALSE(asset->HasColor(StaticSettings::outlineColor));
}

TEST_F(BattleTest, FightPicksTheAttackOfTheWeaponType) {
    struct Case {
        WeaponType type;
        int trigger;
    };
    // The value 7, cast in from outside the named weapons, covers the fallback, which is the same
    // attack as bare hands.
    const Case cases[] = {{WeaponType::sword, StaticSettings::swordAttack},
                          {WeaponType::rifle, StaticSettings::shoot},
                          {WeaponType::hammer, StaticSettings::hummerAttack},
                          {WeaponType::melee, StaticSettings::fightAttack},
                          {static_cast<WeaponType>(7), StaticSettings::fightAttack}};
    auto& f = MakeFighter<game::EnemyFighter>("Fighter", {0, 0, 0});
    game::UnitAnimation& anim = *f.anim;
    for (const Case& c : cases) {
        // Counts add up over the loop and two cases share fightAttack, so each case checks the
        // increase, not the total.
        const int before = Triggers(f, c.trigger);
        anim.Fight(c.type);
        EXPECT_EQ(Triggers(f, c.trigger), before + 1) << static_cast<int>(c.type);
    }
    EXPECT_TRUE(anim.IsIdling()) << "fighting keeps the idle countdown";
    anim.Run();
    EXPECT_FALSE(anim.IsIdling());
    EXPECT_TRUE(anim.anim->GetTrigger(StaticSettings::run));
    anim.SetIdle();
    EXPECT_TRUE(anim.IsIdling());
    // Going idle also clears the run trigger still pending from Run, as no frame has passed to use
    // it up.
    EXPECT_FALSE(anim.anim->GetTrigger(StaticSettings::run));
    // Exactly one in total: neither making the fighter nor any of the Fight calls fires setIdle.
    EXPECT_EQ(Triggers(f, StaticSettings::setIdle), 1);
}

// With the shortest and longest wait equal the poses come at a fixed interval, only while
// idling.
TEST_F(BattleTest, IdlePosesComeAtTheirIntervalWhileIdling) {
    auto& f = MakeFighter<game::EnemyFighter>("Fighter", {0, 0, 0});
    f.anim->idlePose = {0.5f, 0.5f};
    std::vector<int> poses;
    for (int frame = 1; frame <= 6; ++frame) {
        const int before = Triggers(f, StaticSettings::setIdlePose);
        Step();
        if (Triggers(f, StaticSettings::setIdlePose) > before) poses.push_back(frame);
    }
    // A step lasts 0.25 s here, so a wait of 0.5 s ends on every second frame: 2, 4 and 6.
    EXPECT_EQ(poses, (std::vector<int>{2, 4, 6}));
    // The pose index is drawn at random from two, so either value is right.
    const int value = f.anim->anim->GetInteger(StaticSettings::idlePose);
    EXPECT_TRUE(value == 0 || value == 1);
    f.anim->Run();
    // Four steps are 1 s, long enough for two more poses if the countdown still ran while running.
    Step(4);
    EXPECT_EQ(Triggers(f, StaticSettings::setIdlePose), 3);
}

// Helmets and skins are drawn once, when the fighter is made; empty lists leave the model as
// authored. The throw wobble draws a direction, then a strength, per limb.
TEST_F(BattleTest, LooksAreDrawnFromTheSharedGenerator) {
    const game::MeshShape small{engine::MeshKind::Sphere, {0.2f, 0.2f, 0.2f}, {0, 0.1f, 0}};
    const game::MeshShape tall{engine::MeshKind::Cone, {0.3f, 0.5f, 0.3f}, {0, 0.2f, 0}};
    auto red = engine::MakeMaterial("Red", {1, 0, 0});
    auto made = [&](std::vector<game::HelmetSettings> helmets, std::vector<game::FighterModelData> skins) {
        engine::SceneObject& o = world.CreateObject("Fighter");
        // The batch stays open until the lambda returns, so the lists and renderers are filled in
        // before the helmet and skin are drawn.
        engine::World::Batch batch(world);
        engine::SceneObject& helmet = world.CreateObject("Helmet", &o);
        // A height no helmet entry uses, so it shows whether the helmet's position was replaced.
        helmet.transform().SetLocalPosition({0, 9, 0});
        auto& hr = helmet.AddComponent<engine::MeshRenderer>();
        auto& body = world.CreateObject("Body", &o).AddComponent<engine::MeshRenderer>();
        auto& legs = world.CreateObject("Legs", &o).AddComponent<engine::MeshRenderer>();
        auto& hs = o.AddComponent<game::HelmetSetter>();
        hs.helmets = std::move(helmets);
        hs.mesh = &hr;
        auto& mc = o.AddComponent<game::ModelChanger>();
        mc.rend = {&body, &legs};
        mc.skins = std::move(skins);
        return std::vector<engine::MeshRenderer*>{&hr, &body, &legs};
    };

    auto plain = made({}, {});
    EXPECT_EQ(plain[0]->mesh, engine::MeshKind::Box);
    EXPECT_EQ(plain[0]->transform().LocalPosition(), Vector3(0, 9, 0));
    EXPECT_EQ(plain[1]->SharedMaterial(), nullptr);

    engine::Random::Seed(5);
    // The integer range leaves out its upper end, giving index 0 or 1. This matches only while the
    // helmet is the first draw made after seeding.
    const int helmet = engine::Random::Range(0, 2);
    engine::Random::Seed(5);
    auto dressed = made({{small, {0, 1, 0}}, {tall, {0, 2, 0}}}, {{{tall}, {red}}});
    EXPECT_EQ(dressed[0]->mesh, helmet == 0 ? engine::MeshKind::Sphere : engine::MeshKind::Cone);
    // Index 0 gives height 1 and index 1 gives height 2: the position comes from the helmet's
    // entry, not from the offset in its shape.
    EXPECT_EQ(dressed[0]->transform().LocalPosition(), Vector3(0, helmet + 1.0f, 0));
    EXPECT_EQ(dressed[1]->mesh, engine::MeshKind::Cone);
    EXPECT_EQ(dressed[1]->meshSize, tall.size);
    EXPECT_EQ(dressed[1]->SharedMaterial(), red);
    EXPECT_EQ(dressed[2]->mesh, engine::MeshKind::Box) << "the row covers only the first renderer";
    EXPECT_EQ(dressed[2]->SharedMaterial(), nullptr);

    auto& f = MakeFighter<game::EnemyFighter>("Thrown", {0, 0, 0});
    std::vector<engine::Rigidbody*> limbs;
    for (int i = 0; i < 2; ++i) {
        auto& b = world.CreateObject("Limb").AddComponent<engine::Rigidbody>();
        // Without gravity the velocity comes from the impulse alone.
        b.SetUseGravity(false);
        f.puppetForce->limbs.push_back(&b);
        limbs.push_back(&b);
    }
    engine::Random::Seed(9);
    std::vector<Vector3> expected;
    for (int i = 0; i < 2; ++i) {
        // The direction is drawn in a statement of its own because C++ does not fix the order in
        // which the operands of one expression are evaluated; a strength drawn first would shift
        // the sequence.
        Vector3 d = engine::Random::InsideUnitSphere();
        expected.push_back(d * engine::Random::Range(-50.0f, 50.0f));
    }
    engine::Random::Seed(9);
    f.puppetForce->ApplyRandomImpulseOnLimbs();
    // Velocity is compared with the impulse one to one, with a small tolerance for float rounding.
    for (int i = 0; i < 2; ++i) EXPECT_NEAR(glm::distance(limbs[i]->Velocity(), expected[i]), 0, 1e-3f);
}

}  // namespace
}  // namespace battle_test
