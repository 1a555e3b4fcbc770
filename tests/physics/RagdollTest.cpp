// The active ragdoll on the fighter rig: modes, death, resurrection, configs and props.
#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsTestUtil.h"
#include "content/battle/FighterAnimation.h"
#include "content/battle/RagdollFighter.h"
#include "engine/animation/Animator.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/ragdoll/HumanoidConfig.h"
#include "engine/ragdoll/Prop.h"

namespace {

using namespace engine;
using namespace phys_test;
using content::FighterBoneId;
using test_rig::MakeRagdollFighter;
using test_rig::RagdollFighter;

// From the turn's sine: acos of a dot product near 1 has no precision left.
float TurnDeg(const Quaternion& a, const Quaternion& b) {
    // The turn that leads from b to a. Both are normalized first, so a small drift in length does
    // not leak into the angle.
    const Quaternion d = glm::normalize(a) * glm::inverse(glm::normalize(b));
    // The vector part's length is the sine of half the angle and w its cosine, hence the factor 2.
    // A quaternion and its negative are the same rotation, so the sign of w is dropped and the
    // result stays within 0 to 180 degrees.
    return glm::degrees(2 * std::atan2(glm::length(Vector3(d.x, d.y, d.z)), std::fabs(d.w)));
}

// A slab whose top is y = 0.
SceneObject& Slab(World& w) { return MakeBox(w, "Ground", {0, -0.5f, 0}, {20, 1, 20}); }

// Writes only to the bones, in their local space. The limbs are not touched here, so a test must
// step the world before it compares limbs with bones.
void Bend(RagdollFighter& f) {
    f.Bone(FighterBoneId::LowerArmR).SetLocalRotation(math::Euler(-70, 0, 0));
    f.Bone(FighterBoneId::UpperArmL).SetLocalRotation(math::Euler(-50, 0, -20));
    f.Bone(FighterBoneId::LowerLegL).SetLocalRotation(math::Euler(60, 0, 0));
    f.Bone(FighterBoneId::Head).SetLocalRotation(math::Euler(0, 40, 0));
}

// The largest gap between a limb and its bone, in metres and degrees.
std::pair<float, float> WorstOffPose(const RagdollFighter& f) {
    // The two maxima are kept apart, so the distance and the angle returned may belong to
    // different limbs.
    float dist = 0, angle = 0;
    for (size_t i = 0; i < f.limbs.size(); ++i) {
        const Transform& t = f.limbs[i]->transform();
        const Transform& bone = f.BoneOf(i);
        dist = std::max(dist, glm::distance(t.Position(), bone.Position()));
        angle = std::max(angle, TurnDeg(t.Rotation(), bone.Rotation()));
    }
    return {dist, angle};
}

// Checks the joint tree that exists after one step: parent index, connected body and live
// connection must agree for a sample of limbs, and then the hinge ranges of one knee and one
// elbow.
TEST(RagdollTest, LimbsAreJoinedToTheLimbOfTheNearestAncestorBone) {
    World w;
    RagdollFighter f = MakeRagdollFighter(w, {0, 0, 0});
    Steps(w, 1);
    const auto& ids = content::FighterLimbs();
    // Turns a bone into the index of its limb, which is also the index into f.limbs and the
    // ragdoll's joints. A bone without a limb would give the size of the list, so only bones in
    // the list may be passed.
    auto limbOf = [&](FighterBoneId id) { return int(std::find(ids.begin(), ids.end(), id) - ids.begin()); };
    const std::pair<FighterBoneId, FighterBoneId> expected[] = {
        {FighterBoneId::Chest, FighterBoneId::Pelvis},         {FighterBoneId::Head, FighterBoneId::Chest},
        {FighterBoneId::UpperArmL, FighterBoneId::Chest},      {FighterBoneId::LowerArmR, FighterBoneId::UpperArmR},
        {FighterBoneId::UpperLegR, FighterBoneId::Pelvis},     {FighterBoneId::LowerLegL, FighterBoneId::UpperLegL},
    };
    // Limb 0 is the root of the tree, so it has neither a parent nor a joint. Loops that look at
    // joints have to skip it.
    EXPECT_EQ(f.ragdoll->ParentLimb(0), -1);
    EXPECT_EQ(f.ragdoll->Joint(0), nullptr);
    for (auto [child, parent] : expected) {
        const int c = limbOf(child);
        EXPECT_EQ(f.ragdoll->ParentLimb(size_t(c)), limbOf(parent)) << content::GetFighterBone(child).name;
        ConfigurableJoint* j = f.ragdoll->Joint(size_t(c));
        ASSERT_NE(j, nullptr);
        EXPECT_EQ(j->connectedBody.get(), f.limbs[size_t(limbOf(parent))]);
        EXPECT_TRUE(j->IsConnected());
    }
    // Knees and elbows bend one way only (past straight by a few degrees of slack).
    const JointLimits knee = f.ragdoll->Joint(size_t(limbOf(FighterBoneId::LowerLegL)))->limits;
    const JointLimits elbow = f.ragdoll->Joint(size_t(limbOf(FighterBoneId::LowerArmL)))->limits;
    // The two hinges open in opposite directions about x: the knee up to at least 120, the elbow
    // down to at least -120. Bend agrees with this, turning the lower leg by +60 and the lower arm
    // by -70.
    EXPECT_GE(knee.angularLow.x, -10);
    EXPECT_GE(knee.angularHigh.x, 120);
    EXPECT_LE(elbow.angularHigh.x, 10);
    EXPECT_LE(elbow.angularLow.x, -120);
}

// Kinematic and disabled limbs sit exactly on their bones after every step, under a root
// that walks and turns; disabled ones have no body in the simulation.
TEST(RagdollTest, KinematicAndDisabledLimbsSitOnTheirBonesUnderAMovingRoot) {
    for (RagdollMode mode : {RagdollMode::Kinematic, RagdollMode::Disabled}) {
        World w;
        RagdollFighter f = MakeRagdollFighter(w, {0, 0, 0});
        f.ragdoll->SetMode(mode);
        Bend(f);
        for (int i = 0; i < 30; ++i) {
            // Both targets are given before the step and the gap is measured after it, so a limb
            // that lagged by one step would show 5 cm of error along x alone.
            f.rootBody->MovePosition(Vector3(0.05f * float(i), 0, 0.02f * float(i)));
            f.rootBody->MoveRotation(math::Euler(0, 3.0f * float(i), 0));
            Steps(w, 1);
            auto [dist, angle] = WorstOffPose(f);
            ASSERT_LT(dist, 1e-4f) << int(mode) << " step " << i;
            ASSERT_LT(angle, 0.05f) << int(mode) << " step " << i;
        }
        for (Rigidbody* b : f.limbs) {
            // Kinematic limbs keep an enabled body; only the Disabled mode switches it off.
            EXPECT_EQ(b->Enabled(), mode != RagdollMode::Disabled);
            if (mode == RagdollMode::Kinematic) {
                EXPECT_TRUE(b->IsKinematic());
            }
        }
    }
}

// A kinematic ragdoll's posed limbs are one broadphase entry between them; each still answers
// for itself: a ray and an overlap name the limb, a trigger's contact reports it (and moves
// with it), and a loose box lands on it and stays.
TEST(RagdollTest, PosedLimbsAreSolidAndNamedOneByOne) {
    World w;
    RagdollFighter f = MakeRagdollFighter(w, {0, 0, 0});
    f.ragdoll->SetMode(RagdollMode::Kinematic);
    Bend(f);
    Steps(w, 3);
    const size_t head = 2;  // the sphere limb on top
    // The index is written out by hand, so this stops the test if the order of the limb list
    // changes.
    ASSERT_EQ(content::FighterLimbs()[head], FighterBoneId::Head);
    const Vector3 top = f.limbs[head]->transform().Position() + Vector3(0, 0.5f, 0);

    Collider& headCollider = *f.limbs[head]->object().GetComponent<Collider>();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray{top, {0, -1, 0}}, hit, 2));
    EXPECT_EQ(hit.collider.get(), &headCollider);
    Collider* found[4] = {};
    // The probe is tiny and sits at the middle of the head's own collider. The buffer has room for
    // four, so a neighbour wrongly reported along with the head would raise the count above 1.
    const int n = Physics::OverlapSphere(f.limbs[head]->transform().TransformPoint(headCollider.center), 0.01f, found);
    EXPECT_EQ(n, 1);
    EXPECT_EQ(found[0], &headCollider);

    // A trigger 0.8 ahead of the head, with the log on the zone's side, so the names it records
    // are those of the limbs that enter.
    SceneObject& zone = MakeSphere(w, "zone", f.limbs[head]->transform().Position() + Vector3(0, 0, 0.8f), 0.1f, true);
    std::vector<std::string> touched;
    ContactLog& log = zone.AddComponent<ContactLog>();
    log.onBegin = [&](Collider& other) { touched.push_back(other.object().Name()); };
    Steps(w, 2);
    EXPECT_TRUE(touched.empty());
    // Moves the bone by the same 0.8 that separates the zone from the head. The limb gets there
    // only through the next step.
    f.Bone(FighterBoneId::Head).SetLocalPosition(f.Bone(FighterBoneId::Head).LocalPosition() + Vector3(0, 0, 0.8f));
    Steps(w, 2);
    // Comparing the whole list also rules out a second begin and a begin from another limb.
    EXPECT_EQ(touched, std::vector<std::string>{f.limbs[head]->object().Name()}) << "the head moved into it";

    // The box starts one metre above the limb's first height and is shifted by 0.8 to stay over
    // the moved head. Sixty steps are 1.2 s, long enough to fall well past the head if nothing
    // held it up.
    SceneObject& box = MakeBox(w, "box", top + Vector3(0, 0.5f, 0.8f), {0.1f, 0.1f, 0.1f});
    box.AddComponent<Rigidbody>();
    Steps(w, 60);
    EXPECT_GT(box.transform().Position().y, f.limbs[head]->transform().Position().y) << "resting on the head";
}

// Measures the gap twice, standing in the rest pose and then bent while the root walks. The second
// bounds are wider because the limbs are driven towards moving bones instead of being placed on
// them.
TEST(RagdollTest, ActiveLimbsTrackABentPoseUnderAMovingRoot) {
    World w;
    Slab(w);
    RagdollFighter f = MakeRagdollFighter(w, {0, 0, 0});
    Steps(w, 5);
    // Standing still: overlapping limbs of one body do not push each other off the pose.
    auto [standDist, standAngle] = WorstOffPose(f);
    EXPECT_LT(standDist, 0.01f);
    EXPECT_LT(standAngle, 2.0f);
    Bend(f);
    for (int i = 0; i < 60; ++i) {
        // Two centimetres in each 0.02 s step is a walk of 1 m/s.
        f.rootBody->MovePosition(Vector3(0, 0, 0.02f * float(i)));
        Steps(w, 1);
    }
    // Shows that the small gaps come from simulated bodies and not from limbs put on their bones.
    for (Rigidbody* b : f.limbs) EXPECT_FALSE(b->IsKinematic());
    auto [dist, angle] = WorstOffPose(f);
    EXPECT_LT(dist, 0.03f);
    EXPECT_LT(angle, 8.0f);
}

// Also a push given before the ragdoll's first step (a body just built and pushed at once):
// it carries on from the rest pose that step lays out.
TEST(RagdollTest, AnImpulseDisplacesAnActiveLimbAndItRecovers) {
    for (int settle : {30, 0}) {
        SCOPED_TRACE(settle ? "settled" : "just built");
        World w;
        RagdollFighter f = MakeRagdollFighter(w, {0, 0, 0});
        Bend(f);
        // With settle at 0 no step runs here, so the impulses below reach bodies that have never
        // been simulated.
        Steps(w, settle);
        const size_t arm = 6;  // LowerArm.R
        ASSERT_EQ(content::FighterLimbs()[arm], FighterBoneId::LowerArmR);
        f.limbs[arm]->AddForce(Vector3(3, 0, 0), ForceMode::Impulse);
        f.limbs[1]->AddForce(Vector3(0, 0, -15), ForceMode::Impulse);  // the chest
        Steps(w, 3);
        // Three steps after the push, the arm is judged by its distance and the chest by its turn.
        // Without these two checks the recovery below would also pass if the impulses had been
        // lost.
        EXPECT_GT(glm::distance(f.limbs[arm]->transform().Position(), f.BoneOf(arm).Position()), 0.03f);
        EXPECT_GT(TurnDeg(f.limbs[1]->transform().Rotation(), f.BoneOf(1).Rotation()), 5.0f);
        // Two seconds for the drives to pull the limbs back to within the bounds used for tracking
        // a bent pose.
        Steps(w, 100);
        auto [dist, angle] = WorstOffPose(f);
        EXPECT_LT(dist, 0.03f);
        EXPECT_LT(angle, 8.0f);
    }
}

// Dead, whatever the mode: the body drops onto the ground in one piece, comes to rest and falls
// asleep where it lies, out of the simulation; a box dropped on it wakes it, and it settles and
// sleeps again.
TEST(RagdollTest, ADeadRagdollComesToRestOnTheGroundInOnePieceAndSleepsTillStruck) {
    for (RagdollMode mode : {RagdollMode::Active, RagdollMode::Kinematic, RagdollMode::Disabled}) {
        SCOPED_TRACE("mode " + std::to_string(int(mode)));
        World w;
        Slab(w);
        RagdollFighter f = MakeRagdollFighter(w, {0, 0.3f, 0});
        f.ragdoll->SetMode(mode);
        Bend(f);
        Steps(w, 10);
        f.ragdoll->SetState(RagdollState::Dead);
        f.limbs[1]->AddForce(Vector3(0, 0, -4), ForceMode::Impulse);  // a push backwards
        Steps(w, 5);
        // Five steps after death each limb is dynamic and under gravity, even where the mode had
        // kept it kinematic or without an enabled body.
        for (Rigidbody* b : f.limbs) {
            EXPECT_FALSE(b->IsKinematic());
            EXPECT_TRUE(b->UseGravity());
        }
        // True only when no limb is awake; one restless limb keeps the whole body counted as
        // moving.
        auto asleep = [&] {
            for (Rigidbody* b : f.limbs)
                if (!b->IsSleeping()) return false;
            return true;
        };
        int steps = 0;
        // Waits at most 600 steps, which is 12 s. The cap keeps a body that never rests from
        // hanging the test, while the tighter 150 steps below are a separate check on how quickly
        // it settles.
        for (; !asleep() && steps < 600; ++steps) Steps(w, 1);
        ASSERT_TRUE(asleep()) << "still moving after 12 s";
        EXPECT_LT(steps, 150) << "a fallen body is left lying within three seconds";
        // Poses are taken once the body sleeps and compared after 50 more steps. The comparison is
        // exact, since a sleeping body should not creep even slightly.
        std::vector<std::pair<Vector3, Quaternion>> lying;
        for (Rigidbody* b : f.limbs) lying.emplace_back(b->transform().Position(), b->transform().Rotation());
        Steps(w, 50);
        float highest = 0;
        for (size_t i = 0; i < f.limbs.size(); ++i) {
            SCOPED_TRACE(content::FighterLimbNames()[i]);
            const Transform& t = f.limbs[i]->transform();
            EXPECT_TRUE(f.limbs[i]->IsSleeping());
            EXPECT_EQ(t.Position(), lying[i].first) << "asleep, it stays put";
            EXPECT_EQ(t.Rotation(), lying[i].second);
            EXPECT_GT(t.Position().y, 0.0f);
            highest = std::max(highest, t.Position().y);
            const int parent = f.ragdoll->ParentLimb(i);
            if (parent < 0) continue;
            // The bone's local offset gives the span allowed between a limb and its parent limb.
            // Whichever way the joint has bent, a gap more than 2 cm above that means the body has
            // come apart.
            const float rest = glm::length(f.BoneOf(i).LocalPosition());
            EXPECT_LT(glm::distance(t.Position(), f.limbs[size_t(parent)]->transform().Position()), rest + 0.02f);
            // Death turns the drives off, so nothing pulls the limbs back towards the pose.
            EXPECT_EQ(f.ragdoll->Joint(i)->angularDrive.strength, 0.0f);
        }
        EXPECT_LT(highest, 0.25f);  // lying, not standing

        // A box dropped on the chest strikes it: the body wakes and gives, then sleeps again.
        const Vector3 chest = f.limbs[1]->transform().Position();
        // The box's underside starts 0.6 - 0.15 = 0.45 above the chest's position. Falling that
        // far takes about 0.3 s, so the 30 steps allowed below, 0.6 s, leave room for the strike.
        SceneObject& box = MakeBox(w, "box", chest + Vector3(0, 0.6f, 0), {0.3f, 0.3f, 0.3f});
        box.AddComponent<Rigidbody>().mass = 20;
        bool woke = false;
        for (int i = 0; i < 30 && !woke; ++i) {
            Steps(w, 1);
            woke = !f.limbs[1]->IsSleeping();
        }
        EXPECT_TRUE(woke);
        Steps(w, 5);
        EXPECT_GT(glm::distance(f.limbs[1]->transform().Position(), chest), 0.005f) << "the blow moved it";
        for (steps = 0; !asleep() && steps < 600; ++steps) Steps(w, 1);
        EXPECT_TRUE(asleep()) << "asleep again";
        EXPECT_LT(steps, 150);
    }
}

// Follows a dead body until its limbs are switched off, then checks that a sleeping bystander
// stayed asleep, that the pose did not change, and that a return to life puts the limbs back on
// their bones.
TEST(RagdollTest, ADeadRagdollAtRestLeavesTheSimulationWakingNothingAndComesBackWithLife) {
    World w;
    Slab(w);
    // A box asleep where the body falls, on a layer the fallen do not meet.
    Physics::SetLayerCollision(5, 6, false);
    // Its centre is at half its height, so it stands on the slab's top from the start and has no
    // fall to settle.
    SceneObject& box = MakeBox(w, "box", {0.3f, 0.15f, 0}, {0.3f, 0.3f, 0.3f});
    box.SetLayer(6);
    auto& boxBody = box.AddComponent<Rigidbody>();
    boxBody.sleepThreshold = 0.1f;
    RagdollFighter f = MakeRagdollFighter(w, {0, 0.3f, 0});
    f.ragdoll->SetMode(RagdollMode::Kinematic);
    f.ragdoll->deadLayer = 5;
    f.ragdoll->leaveSimulationAtRest = true;
    Steps(w, 10);
    // Put to sleep right before the death, so the later check starts from a known state.
    boxBody.Sleep();
    f.ragdoll->SetState(RagdollState::Dead);
    // A limb counts as out only when its body and its colliders are all disabled. One left on in
    // any limb gives false, so a half-finished exit does not end the wait.
    auto out = [&] {
        for (Rigidbody* b : f.limbs) {
            std::vector<Collider*> cs;
            b->object().GetComponents(cs);
            for (Collider* c : cs)
                if (c->Enabled()) return false;
            if (b->Enabled()) return false;
        }
        return true;
    };
    int steps = 0;
    for (; !out() && steps < 600; ++steps) Steps(w, 1);
    ASSERT_TRUE(out()) << "still simulated after 12 s";
    EXPECT_TRUE(boxBody.IsSleeping()) << "the box does not meet the fallen: their going wakes it not";
    std::vector<std::pair<Vector3, Quaternion>> lying;
    for (Rigidbody* b : f.limbs) lying.emplace_back(b->transform().Position(), b->transform().Rotation());
    Steps(w, 30);
    float highest = 0;
    for (size_t i = 0; i < f.limbs.size(); ++i) {
        // With their bodies off, the limbs must be neither simulated nor carried back to their
        // bones, so the poses are compared exactly.
        const Transform& t = f.limbs[i]->transform();
        EXPECT_EQ(t.Position(), lying[i].first) << "it lies where it came to rest";
        EXPECT_EQ(t.Rotation(), lying[i].second);
        highest = std::max(highest, t.Position().y);
    }
    EXPECT_LT(highest, 0.25f);

    f.ragdoll->SetState(RagdollState::Alive);
    // One step is enough to enable the bodies, make them kinematic again and lay them on their
    // bones, hence the tight bounds below.
    Steps(w, 1);
    for (Rigidbody* b : f.limbs) {
        EXPECT_TRUE(b->Enabled());
        EXPECT_TRUE(b->IsKinematic()) << "back in its mode";
    }
    auto [dist, angle] = WorstOffPose(f);
    EXPECT_LT(dist, 1e-4f);
    EXPECT_LT(angle, 0.05f);
}

TEST(RagdollTest, ResurrectionIsRaisedOnceAndTheModeConfigAndLayerComeBack) {
    World w;
    Slab(w);
    RagdollFighter f = MakeRagdollFighter(w, {0, 0, 0});
    // Read before deadLayer is set and before any death, as the value the limbs must return to.
    const int ownLayer = f.limbs[0]->object().Layer();
    f.ragdoll->deadLayer = 5;
    auto config = std::make_shared<HumanoidConfig>();
    config->driveStrength = 500;
    // The group's strength scales the drive: 500 * 0.5 = 250 for the arms, while the other groups
    // are expected to keep 500.
    config->Group(LimbGroup::Arm).strength = 0.5f;
    f.ragdoll->ApplyConfig(config);
    f.ragdoll->SetMode(RagdollMode::Kinematic);
    int raised = 0;
    f.ragdoll->onResurrect.Add(HandlerId::Tagged(&raised, 0), [&] { ++raised; });
    Steps(w, 3);
    f.ragdoll->SetState(RagdollState::Alive);  // already alive: nothing
    f.ragdoll->SetState(RagdollState::Dead);
    // A repeated state has no effect, so the counter is still 0 after this and the needless Alive
    // before it.
    f.ragdoll->SetState(RagdollState::Dead);
    Steps(w, 20);
    EXPECT_EQ(raised, 0);
    for (Rigidbody* b : f.limbs) EXPECT_EQ(b->object().Layer(), 5) << "the dead lie on their own layer";
    f.ragdoll->SetState(RagdollState::Alive);
    f.ragdoll->SetState(RagdollState::Alive);
    // Checked with no step in between: the event is raised inside SetState, once for the change
    // from dead to alive and not for the repeat. The layers are back by then too.
    EXPECT_EQ(raised, 1);
    for (Rigidbody* b : f.limbs) EXPECT_EQ(b->object().Layer(), ownLayer);
    Steps(w, 1);
    EXPECT_FALSE(f.ragdoll->IsDead());
    auto [dist, angle] = WorstOffPose(f);
    EXPECT_LT(dist, 1e-4f);
    EXPECT_LT(angle, 0.05f);
    // Starts at 1 because limb 0 has no joint. Death had set the drives to zero, so the values
    // found here show that the config was applied again.
    for (size_t i = 1; i < f.limbs.size(); ++i) {
        EXPECT_TRUE(f.limbs[i]->IsKinematic());
        const float want = f.ragdoll->limbs[i].group == LimbGroup::Arm ? 250.0f : 500.0f;
        EXPECT_EQ(f.ragdoll->Joint(i)->angularDrive.strength, want) << content::FighterLimbNames()[i];
    }
}

// Alternates configs and direct calls to show which one decides the mode: the later of the two,
// unless the config names none.
TEST(RagdollTest, AConfigThatNamesAModeSetsItAndADeadBodyStaysLimp) {
    World w;
    Slab(w);
    RagdollFighter f = MakeRagdollFighter(w, {0, 0, 0});
    auto kinematic = std::make_shared<HumanoidConfig>();
    kinematic->aliveMode = RagdollMode::Kinematic;
    // Leaves aliveMode unset, which is what makes this config keep the current mode.
    auto keeps = std::make_shared<HumanoidConfig>();
    f.ragdoll->ApplyConfig(kinematic);
    Steps(w, 3);
    EXPECT_EQ(f.ragdoll->Mode(), RagdollMode::Kinematic);
    EXPECT_TRUE(f.limbs[1]->IsKinematic());
    f.ragdoll->SetMode(RagdollMode::Active);  // a call after the config wins
    f.ragdoll->ApplyConfig(keeps);            // no mode named: the ragdoll keeps its own
    Steps(w, 1);
    EXPECT_EQ(f.ragdoll->Mode(), RagdollMode::Active);
    EXPECT_FALSE(f.limbs[1]->IsKinematic());

    f.ragdoll->SetState(RagdollState::Dead);
    f.ragdoll->ApplyConfig(kinematic);  // the mode waits for life; the body stays limp
    Steps(w, 5);
    EXPECT_FALSE(f.limbs[2]->IsKinematic());
    EXPECT_TRUE(f.limbs[2]->UseGravity());
    f.ragdoll->SetState(RagdollState::Alive);
    // The last mode in life was Active, so being kinematic here can only come from the config
    // given while dead. It holds as soon as SetState returns, with no step needed.
    EXPECT_TRUE(f.limbs[2]->IsKinematic());
}

// A prop that counts its hooks, so a test can tell one pick-up from a repeated one and see whether
// a hook has run yet. The drop hook leaves pickedBy alone, so it goes on naming the last root.
class CountingProp : public Prop {
public:
    int pickUps = 0, drops = 0;
    PropRoot* pickedBy = nullptr;
    void OnPickUp(PropRoot& root) override {
        ++pickUps;
        pickedBy = &root;
    }
    void OnDrop() override { ++drops; }
};

TEST(RagdollTest, APropIsTakenAtTheNextStepDroppedAtOnceAndFallsLoose) {
    World w;
    Slab(w);
    RagdollFighter f = MakeRagdollFighter(w, {0, 0, 0});
    // The root sits on the hand's bone and not on a limb, so a held prop is measured against the
    // animated hand.
    auto& hand = f.Bone(FighterBoneId::HandR).object().AddComponent<PropRoot>();
    SceneObject& sword = MakeBox(w, "Sword", {2, 0.5f, 0}, {0.04f, 0.5f, 0.04f});
    sword.AddComponent<Rigidbody>().mass = 0.5f;
    auto& prop = sword.AddComponent<CountingProp>();
    // A point in the sword's own space, 0.2 below its centre, which is to coincide with the hand
    // while the prop is held.
    prop.gripOffset = {0, -0.2f, 0};
    Steps(w, 2);

    // Only states what the hand should hold. The checks before the step show that nothing has been
    // picked up yet; the step carries it out.
    hand.SetCurrentProp(&prop);
    EXPECT_EQ(prop.pickUps, 0);
    EXPECT_FALSE(prop.IsHeld());
    Steps(w, 1);
    EXPECT_EQ(prop.pickUps, 1);
    EXPECT_EQ(prop.pickedBy, &hand);
    EXPECT_EQ(hand.HeldProp(), &prop);
    for (int i = 0; i < 10; ++i) {
        // The arm bends by 8 degrees a step, down to -72, while the root moves on by 3 cm. The
        // grip has to match the hand after each step, so a sword trailing by one step would fail.
        f.Bone(FighterBoneId::LowerArmR).SetLocalRotation(math::Euler(-8.0f * float(i), 0, 0));
        f.rootBody->MovePosition(Vector3(0.03f * float(i), 0, 0));
        Steps(w, 1);
        const Vector3 grip = sword.transform().TransformPoint(prop.gripOffset);
        ASSERT_LT(glm::distance(grip, hand.transform().Position()), 1e-4f) << i;
    }
    EXPECT_EQ(prop.pickUps, 1);

    // Unlike SetCurrentProp, this acts without a step: the hook has run and the prop is free when
    // it returns.
    hand.DropNow();
    EXPECT_EQ(prop.drops, 1);
    EXPECT_FALSE(prop.IsHeld());
    const float heldAt = sword.transform().Position().y;
    // The hand is already empty, so clearing the wish must not drop the prop a second time. The
    // counts after the 100 steps also show that it was not taken again.
    hand.SetCurrentProp(nullptr);
    Steps(w, 100);
    EXPECT_EQ(prop.drops, 1);
    EXPECT_EQ(prop.pickUps, 1);
    Rigidbody& body = *sword.GetComponent<Rigidbody>();
    EXPECT_FALSE(body.IsKinematic());
    EXPECT_LT(sword.transform().Position().y, heldAt - 0.1f);
    EXPECT_GT(sword.transform().Position().y, 0.0f);
    // After two seconds of falling and settling the sword should be lying almost still.
    EXPECT_LT(glm::length(body.Velocity()), 0.05f);
}

TEST(RagdollTest, ALoosePropAtRestLeavesTheSimulationTillAHandTakesIt) {
    World w;
    Slab(w);
    RagdollFighter f = MakeRagdollFighter(w, {0, 0, 0});
    auto& hand = f.Bone(FighterBoneId::HandR).object().AddComponent<PropRoot>();
    // The body on the prop's object, its collider on a child (as a weapon's model).
    SceneObject& sword = w.CreateObject("Sword");
    sword.transform().SetPosition({2, 0.5f, 0});
    sword.AddComponent<Rigidbody>().mass = 0.5f;
    SceneObject& blade = MakeBox(w, "Blade", {2, 0.5f, 0}, {0.04f, 0.5f, 0.04f});
    blade.transform().SetParent(&sword.transform());
    Collider& collider = *blade.GetComponent<Collider>();
    auto& prop = sword.AddComponent<CountingProp>();
    prop.leaveSimulationAtRest = true;
    Rigidbody& body = *sword.GetComponent<Rigidbody>();
    hand.SetCurrentProp(&prop);
    Steps(w, 2);
    // Clearing the wish lets go at the next step, so a step has to pass before the prop is checked
    // as loose.
    hand.SetCurrentProp(nullptr);
    Steps(w, 1);
    ASSERT_FALSE(prop.IsHeld());
    int steps = 0;
    // Runs until the body is switched off, for 12 s at most. The assertion after it separates a
    // real exit from running out of steps.
    for (; body.Enabled() && steps < 600; ++steps) Steps(w, 1);
    ASSERT_FALSE(body.Enabled()) << "still simulated after 12 s";
    // The collider belongs to the child object, so leaving the simulation has to reach below the
    // object that carries the body.
    EXPECT_FALSE(collider.Enabled());
    const Vector3 lying = sword.transform().Position();
    EXPECT_GT(lying.y, 0.0f);
    // The blade is 0.5 long, so standing on its end its centre is at 0.25. The bound leaves one
    // centimetre above that.
    EXPECT_LT(lying.y, 0.26f) << "on the ground, on its end at most";
    Steps(w, 30);
    EXPECT_EQ(sword.transform().Position(), lying);

    // Taking the prop again must undo the exit: within one step the body and the child's collider
    // are enabled, the body is kinematic and the grip is at the hand.
    hand.SetCurrentProp(&prop);
    Steps(w, 1);
    EXPECT_EQ(prop.pickUps, 2);
    EXPECT_TRUE(body.Enabled());
    EXPECT_TRUE(collider.Enabled());
    EXPECT_TRUE(body.IsKinematic());
    const Vector3 grip = sword.transform().TransformPoint(prop.gripOffset);
    EXPECT_LT(glm::distance(grip, hand.transform().Position()), 1e-4f) << "back in hand";
}

// Every authored fighter clip, played on an Active ragdoll: the limbs follow it, so neither
// the joint limits nor the drives keep a pose from showing. Held poses are followed closely;
// fast swings (a sword's 800 degrees a second) trail the animation by a few steps.
TEST(RagdollTest, ActiveLimbsFollowEveryFighterClip) {
    const struct {
        const char* trigger;
        int idlePose;
        float meanDeg;   // off the animated pose, over every limb and step
        float worstDeg;  // 0: swings too fast to bound
    } clips[] = {{"setIdle", 0, 3, 10},     {"setIdlePose", 0, 3, 30},   {"setIdlePose", 1, 3, 30},
                 {"run", 0, 20, 0},         {"fightAttack", 0, 20, 0},   {"swordAttack", 0, 20, 0},
                 {"shoot", 0, 20, 0},       {"hummerAttack", 0, 20, 0}};
    for (const auto& c : clips) {
        SCOPED_TRACE(std::string(c.trigger) + " " + std::to_string(c.idlePose));
        World w;
        // Each clip gets a new world and fighter, so no pose or speed carries over from the clip
        // before.
        RagdollFighter f = MakeRagdollFighter(w, {0, 0, 0});
        auto& anim = f.root->AddComponent<Animator>();
        anim.SetController(content::MakeFighterController());
        Steps(w, 2);
        // Set before the trigger, so the pose number is already in place when the trigger is acted
        // on.
        anim.SetInteger("idlePose", c.idlePose);
        anim.SetTrigger(c.trigger);
        // Leaves 0.4 s for the change into the clip. These steps are not sampled, so the blend
        // does not count against the bounds.
        Steps(w, 20);
        float worst = 0, sum = 0;
        int samples = 0;
        // Samples 1.2 s of the clip, each limb once per step, so the mean is taken over 60 times
        // the number of limbs.
        for (int i = 0; i < 60; ++i) {
            Steps(w, 1);
            for (size_t l = 0; l < f.limbs.size(); ++l) {
                const float a = TurnDeg(f.limbs[l]->transform().Rotation(), f.BoneOf(l).Rotation());
                worst = std::max(worst, a);
                sum += a;
                ++samples;
            }
        }
        EXPECT_LT(sum / float(samples), c.meanDeg);
        // Only clips with a positive bound are held to a worst angle; for the others the mean
        // alone decides.
        if (c.worstDeg > 0) {
            EXPECT_LT(worst, c.worstDeg);
        }
    }
}

}  // namespace
