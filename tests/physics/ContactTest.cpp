/*
 * Tests when trigger contacts begin, stay and end, and who is told. Most tests start from
 * Touching, which puts an overlapping zone and mover into a world with a ContactLog on both, then
 * move, cut or relayer one side and compare the counters after a known number of steps. A
 * contact's first step counts as its begin and the later ones as stays, so n steps of touching
 * give n - 1 stays. Other tests place their own shapes to check exact overlap, hooks on a parent
 * body, and hooks that destroy or disable objects while contacts are being reported.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "PhysicsTestUtil.h"

using namespace engine;
using namespace phys_test;

namespace {

// A static trigger at the origin and a kinematic sphere touching it.
struct Scene {
    // These are plain pointers to things that live in the world. Once the mover is destroyed,
    // mover, moverLog and body must not be used again.
    SceneObject* zone;
    SceneObject* mover;
    ContactLog* zoneLog;
    ContactLog* moverLog;
    Rigidbody* body;
};

// The radii add up to 1.5 and the centres are 1.2 apart, so the two overlap by 0.3 from the first
// step unless the caller moves one of them before it.
Scene Touching(World& world, bool moverTrigger = false, int zoneLayer = 0, int moverLayer = 0) {
    Scene s;
    s.zone = &MakeSphere(world, "zone", {0, 0, 0}, 1.0f, true, zoneLayer);
    s.zoneLog = &s.zone->AddComponent<ContactLog>();
    s.mover = &MakeSphere(world, "mover", {1.2f, 0, 0}, 0.5f, moverTrigger, moverLayer);
    s.body = &MakeKinematic(*s.mover);
    s.moverLog = &s.mover->AddComponent<ContactLog>();
    return s;
}

TEST(ContactTest, BeginsOnceStaysAtEveryStepEndsOnParting) {
    World world;
    Scene s = Touching(world);
    s.mover->transform().SetPosition({5, 0, 0});
    Steps(world, 3);
    EXPECT_EQ(s.zoneLog->begins, 0);

    // The move is carried out by the next step, which is also the one that finds the overlap and
    // reports the begin.
    s.body->MovePosition({1.2f, 0, 0});
    Steps(world, 1);
    EXPECT_EQ(s.zoneLog->begins, 1);
    EXPECT_EQ(s.moverLog->begins, 1) << "both sides hear of it";
    // The step that reports the begin does not report a stay too.
    EXPECT_EQ(s.zoneLog->stays, 0);
    EXPECT_EQ(s.zoneLog->order, std::vector<std::string>{"begin:mover"});
    EXPECT_EQ(s.moverLog->order, std::vector<std::string>{"begin:zone"});

    Steps(world, 5);
    EXPECT_EQ(s.zoneLog->begins, 1);
    EXPECT_EQ(s.zoneLog->stays, 5);
    EXPECT_EQ(s.moverLog->stays, 5);

    world.Step(0.005f);  // a frame with no physics step reports nothing
    EXPECT_EQ(s.zoneLog->stays, 5);

    s.body->MovePosition({1.6f, 0, 0});  // 0.1 apart
    Steps(world, 1);
    EXPECT_EQ(s.zoneLog->ends, 1);
    EXPECT_EQ(s.moverLog->ends, 1);
    Steps(world, 3);
    // Still 5: the step that ended the contact added no stay, and neither did the ones after it.
    EXPECT_EQ(s.zoneLog->stays, 5);
    EXPECT_EQ(s.zoneLog->ends, 1);
    // The list holds begins and ends only; the five stays are counted but not listed.
    EXPECT_EQ(s.zoneLog->order, (std::vector<std::string>{"begin:mover", "end:mover"}));
}

// A capsule (radius 0.2, its segment 0.6 long and upright) against a 2 x 1 x 2 box: they touch
// where the shapes overlap and nowhere else, whichever of the two is the trigger, deep inside,
// across a face or past an edge.
TEST(ContactTest, ACapsuleAndABoxTouchExactlyWhereTheyOverlap) {
    struct Case {
        const char* name;
        Vector3 at;
        bool touches;
    };
    // The box spans 1 in x and z and 0.5 in y either side of the origin; the capsule's segment
    // runs 0.3 up and down from its centre. Past the edge, the distance from the segment's lower
    // end to the edge decides. At (1.1, 0.95) that end is at y = 0.65, so the gap is (0.1, 0.15),
    // about 0.18 long and under the radius 0.2. At (1.15, 1.0) it is (0.15, 0.2), which is 0.25
    // and clear.
    const Case cases[] = {
        {"inside", {0.3f, 0, 0.2f}, true},
        {"through the top", {0, 0.7f, 0}, true},
        {"resting on the top", {0.5f, 0.99f, 0}, true},
        {"above the top", {0, 1.1f, 0}, false},
        {"against the side", {1.19f, 0, 0}, true},
        {"past an edge, touching", {1.1f, 0.95f, 0}, true},
        {"past an edge, apart", {1.15f, 1.0f, 0}, false},
    };
    for (bool capsuleIsTrigger : {false, true})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (capsuleIsTrigger ? ", the capsule the trigger" : ", the box the trigger"));
            World world;
            SceneObject& box = MakeBox(world, "box", {0, 0, 0}, {2, 1, 2}, !capsuleIsTrigger);
            ContactLog& log = box.AddComponent<ContactLog>();
            SceneObject& o = world.CreateObject("capsule");
            o.transform().SetPosition(c.at);
            auto& cap = o.AddComponent<CapsuleCollider>();
            cap.radius = 0.2f;
            // The height includes both round ends: 1.0 - 2 * 0.2 leaves the 0.6 segment.
            cap.height = 1.0f;
            cap.SetTrigger(capsuleIsTrigger);
            MakeKinematic(o);
            Steps(world, 2);
            // The log sits on the box in both rounds, so it also shows that a solid box hears of a
            // trigger capsule. The second step would reveal a begin reported twice.
            EXPECT_EQ(log.begins, c.touches ? 1 : 0);
        }
}

TEST(ContactTest, EndsOnceWhenEitherSideIsDisabledDeactivatedOrDestroyed) {
    struct Case {
        const char* name;
        // Breaks the contact without moving anything, so an end can only come from the change
        // itself.
        std::function<void(Scene&)> cut;
        std::function<void(Scene&)> restore;  // none when the cut is final
    };
    const std::vector<Case> cases = {
        {"mover's collider disabled", [](Scene& s) { s.mover->GetComponent<Collider>()->SetEnabled(false); },
         [](Scene& s) { s.mover->GetComponent<Collider>()->SetEnabled(true); }},
        {"zone's collider disabled", [](Scene& s) { s.zone->GetComponent<Collider>()->SetEnabled(false); },
         [](Scene& s) { s.zone->GetComponent<Collider>()->SetEnabled(true); }},
        {"mover deactivated", [](Scene& s) { s.mover->SetActive(false); }, [](Scene& s) { s.mover->SetActive(true); }},
        {"mover's parent deactivated",
         [](Scene& s) {
             s.mover->transform().Parent()->object().SetActive(false);
         },
         [](Scene& s) { s.mover->transform().Parent()->object().SetActive(true); }},
        {"mover destroyed", [](Scene& s) { s.mover->world().Destroy(s.mover); }, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        Scene s = Touching(world);
        // Gives the mover a parent, which the parent case switches off; the other cases run under
        // it too.
        SceneObject& holder = world.CreateObject("holder");
        s.mover->transform().SetParent(&holder.transform());
        Steps(world, 2);
        ASSERT_EQ(s.zoneLog->begins, 1);
        ASSERT_EQ(s.zoneLog->stays, 1);

        c.cut(s);
        // Checked before any further step, so the end must be reported from within the call that
        // made the cut.
        EXPECT_EQ(s.zoneLog->ends, 1) << "the end comes at once";
        Steps(world, 3);
        EXPECT_EQ(s.zoneLog->ends, 1);
        EXPECT_EQ(s.zoneLog->stays, 1) << "nothing after the end";
        EXPECT_EQ(s.zoneLog->begins, 1);
        // After a final cut the mover and its log are gone, so this has to come before moverLog is
        // read.
        if (!c.restore) continue;
        EXPECT_EQ(s.moverLog->ends, 1);
        c.restore(s);
        Steps(world, 1);
        EXPECT_EQ(s.zoneLog->begins, 2) << "touching again begins again";
        EXPECT_EQ(s.moverLog->begins, 2);
    }
}

TEST(ContactTest, LayerMatrixKeepsTwoLayersApart) {
    World world;
    Physics::SetLayerCollision(3, 4, false);
    // Set as (3, 4) and read as (4, 3): the matrix is symmetric.
    EXPECT_FALSE(Physics::LayersCollide(4, 3));
    EXPECT_TRUE(Physics::LayersCollide(3, 3));
    Scene s = Touching(world, true, 3, 4);
    Scene same = Touching(world, true, 3, 3);
    // Both pairs are created in the same place. Moving this one away before the first step keeps
    // its layer 3 mover from touching the first pair's layer 3 zone, which would spoil the count
    // of 0.
    same.zone->transform().SetPosition({0, 10, 0});
    same.mover->transform().SetPosition({1.2f, 10, 0});
    Steps(world, 3);
    EXPECT_EQ(s.zoneLog->begins, 0);
    EXPECT_EQ(same.zoneLog->begins, 1) << "one layer touches itself";

    // Content may change the matrix at run time.
    Physics::SetLayerCollision(4, 3, true);
    Steps(world, 1);
    EXPECT_EQ(s.zoneLog->begins, 1);
    Physics::SetLayerCollision(3, 4, false);
    Steps(world, 1);
    EXPECT_EQ(s.zoneLog->ends, 1);
    EXPECT_EQ(same.zoneLog->ends, 0);

    // A layer change of the object itself counts as well.
    s.mover->SetLayer(3);
    Steps(world, 1);
    // Layers 3 and 4 are still kept apart, but both objects are now on layer 3, which collides
    // with itself.
    EXPECT_EQ(s.zoneLog->begins, 2);
}

TEST(ContactTest, KinematicPairsReportAndNeverFallAsleep) {
    World world;
    // Kinematic trigger against kinematic trigger and against a kinematic solid.
    Scene triggers = Touching(world, true);
    // With the zone kinematic as well, neither side of the pair is static.
    MakeKinematic(*triggers.zone);
    Scene solid = Touching(world, false);
    MakeKinematic(*solid.zone);
    solid.zone->transform().SetPosition({0, 10, 0});
    solid.mover->transform().SetPosition({1.2f, 10, 0});
    // Bullet puts still bodies to sleep after two seconds; run well past that.
    Steps(world, 250);
    for (Scene* s : {&triggers, &solid}) {
        EXPECT_EQ(s->zoneLog->begins, 1);
        // 250 steps of 0.02 s are five seconds; the first step is the begin and the other 249 are
        // stays. A pair that fell asleep on the way would come up short.
        EXPECT_EQ(s->zoneLog->stays, 249);
        EXPECT_EQ(s->moverLog->stays, 249);
    }
    // Two solids without a trigger report nothing.
    SceneObject& a = MakeSphere(world, "a", {0, 20, 0});
    // The centres are 0.5 apart and the default radius is 0.5, so these two do overlap; the
    // silence comes from neither being a trigger.
    SceneObject& b = MakeSphere(world, "b", {0.5f, 20, 0});
    auto& la = a.AddComponent<ContactLog>();
    MakeKinematic(b);
    Steps(world, 2);
    EXPECT_EQ(la.begins, 0);
}

TEST(ContactTest, HooksAlsoReachTheAttachedBodysObject) {
    World world;
    SceneObject& zone = MakeSphere(world, "zone", {0, 0, 0}, 1.0f, true);
    SceneObject& fighter = world.CreateObject("fighter");
    auto& body = MakeKinematic(fighter);
    auto& fighterLog = fighter.AddComponent<ContactLog>();
    SceneObject& hand = MakeSphere(world, "hand", {0, 0, 0}, 0.3f);
    hand.transform().SetParent(&fighter.transform());
    hand.transform().SetLocalPosition({0, 1, 0});
    auto& handLog = hand.AddComponent<ContactLog>();
    auto& zoneLog = zone.AddComponent<ContactLog>();
    // The hand has no Rigidbody of its own, so its collider belongs to the one on its parent.
    EXPECT_EQ(hand.GetComponent<Collider>()->AttachedRigidbody(), &body);

    // Puts the hand at y = -2, beyond the combined radii of 1.3. Left where it was, at y = 1, it
    // would touch the zone in the very first step.
    fighter.transform().SetPosition({0, -3, 0});
    Steps(world, 1);
    EXPECT_EQ(zoneLog.begins, 0);
    body.MovePosition({0, -0.5f, 0});  // hand at y = 0.5
    Steps(world, 1);
    EXPECT_EQ(handLog.order, std::vector<std::string>{"begin:zone"});
    EXPECT_EQ(fighterLog.order, std::vector<std::string>{"begin:zone"});
    // The zone is told of the collider's object, the hand, and only once, although both the hand
    // and the fighter hear of the zone.
    EXPECT_EQ(zoneLog.order, std::vector<std::string>{"begin:hand"});
}

TEST(ContactTest, HooksThatDestroyOrDisableAreSafe) {
    World world;
    // A zone touched by four movers. Its begin hook destroys one, disables another,
    // deactivates a third; the fourth destroys its own object when it hears of the zone.
    SceneObject& zone = MakeSphere(world, "zone", {0, 0, 0}, 1.0f, true);
    auto& zoneLog = zone.AddComponent<ContactLog>();
    std::vector<SceneObject*> movers;
    std::vector<ContactLog*> logs;
    for (int i = 0; i < 4; ++i) {
        // A quarter turn per mover, in radians. Neighbours end up about 1.7 apart, more than their
        // two radii of 0.5, so they touch the zone but not each other.
        float a = i * 1.5707964f;
        SceneObject& m = MakeSphere(world, "m" + std::to_string(i), {std::cos(a) * 1.2f, 0, std::sin(a) * 1.2f});
        MakeKinematic(m);
        logs.push_back(&m.AddComponent<ContactLog>());
        movers.push_back(&m);
    }
    // Of m0 and m1, whichever is heard first destroys the other before its turn. The order
    // expected below has m0 first, so m1 is the one to go.
    zoneLog.onBegin = [&](Collider& other) {
        SceneObject& o = other.object();
        if (o.Name() == "m0") world.Destroy(movers[1]);
        if (o.Name() == "m1") world.Destroy(movers[0]);
        if (o.Name() == "m2") movers[3]->GetComponent<Collider>()->SetEnabled(false);
    };
    // Destroys the object whose own log is running this hook; the zone must still get its end for
    // m2.
    logs[2]->onBegin = [&](Collider&) { world.Destroy(movers[2]); };
    Steps(world, 1);
    // m1 and m3 went before their begin was heard, so they never begin nor end; m2 ends
    // inside its own begin.
    EXPECT_EQ(zoneLog.order, (std::vector<std::string>{"begin:m0", "begin:m2", "end:m2"}));
    EXPECT_EQ(logs[3]->begins, 0);  // the destroyed ones' logs are freed by now
    Steps(world, 3);
    EXPECT_EQ(zoneLog.stays, 3) << "m0 alone stays";
    EXPECT_EQ(zoneLog.ends, 1);
    movers[3]->GetComponent<Collider>()->SetEnabled(true);
    Steps(world, 1);
    // Disabling m3 had only held its contact back: enabled again in the same place, it begins at
    // the next step.
    EXPECT_EQ(zoneLog.order.back(), "begin:m3");
}

}  // namespace
