#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/battle/FighterAnimation.h"
#include "content/battle/FighterRig.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/animation/Animator.h"
#include "support/TestSupport.h"

using namespace engine;
namespace fs = content::fighter_states;
using testing_support::StepFrames;

namespace {

class HammerListener : public Component {
public:
    std::vector<float> times;  // game time of each blow
    void OnAnimationEvent(const std::string& name) override {
        if (name == "OnHammerDown") times.push_back(world().time().time);
    }
};

// A fighter as the templates make it: the rig under the root, the animator on the root.
struct Fighter {
    World world;
    SceneObject& root = world.CreateObject("Fighter");
    content::FighterSkeleton skeleton = content::BuildFighterSkeleton(root, 1.0f);
    Animator& anim = root.AddComponent<Animator>();
    HammerListener& hammer = root.AddComponent<HammerListener>();
    Fighter() {
        anim.SetController(content::MakeFighterController());
        StepFrames(world, 1);
    }
};

}  // namespace

TEST(FighterAnimation, EveryClipPosesOnlyBonesOfTheRig) {
    auto c = content::MakeFighterController();
    for (const auto& s : c->states) {
        ASSERT_TRUE(s.pose) << s.name;
        EXPECT_EQ(s.pose, content::FighterClip(s.name));
        for (const auto& t : s.pose->tracks) {
            auto bones = content::FighterBones();
            bool known = std::any_of(bones.begin(), bones.end(), [&](const auto& b) { return t.bone == b.name; });
            EXPECT_TRUE(known) << s.name << ": " << t.bone;
            for (const auto& k : t.keys) EXPECT_LE(k.time, s.length) << s.name << ": " << t.bone;
        }
    }
    EXPECT_EQ(content::FighterClip("no such state"), nullptr);
}

// Each trigger reaches its state from idle, from run and from another attack (the fighter
// logic's Run() then Fight(type) restarts the attack with the new weapon).
TEST(FighterAnimation, EachTriggerReachesItsStateFromAnyState) {
    const struct {
        const char* trigger;
        const char* state;
    } cases[] = {
        {"setIdle", fs::kIdle},       {"run", fs::kRun},       {"fightAttack", fs::kPunch},
        {"swordAttack", fs::kSword},  {"shoot", fs::kRifle},   {"hummerAttack", fs::kHammer},
    };
    for (const char* from : {"setIdle", "run", "swordAttack"}) {
        for (const auto& c : cases) {
            Fighter f;
            f.anim.SetTrigger(from);
            StepFrames(f.world, 3);
            f.anim.SetTrigger(c.trigger);
            StepFrames(f.world, 1);
            EXPECT_EQ(f.anim.CurrentStateName(), c.state) << "from " << from << " on " << c.trigger;
        }
    }
    // Run() then Fight(hammer) in one frame while already smashing: run for a step, then the
    // smash starts over.
    Fighter f;
    f.anim.SetTrigger("hummerAttack");
    StepFrames(f.world, 20);
    f.anim.SetTrigger("run");
    f.anim.SetTrigger("hummerAttack");
    StepFrames(f.world, 1);
    EXPECT_EQ(f.anim.CurrentStateName(), fs::kRun);
    StepFrames(f.world, 1);
    EXPECT_EQ(f.anim.CurrentStateName(), fs::kHammer);
    EXPECT_NEAR(f.anim.StateTime(), 1.0f / 60, 1e-4f);
}

TEST(FighterAnimation, IdlePosesByIntegerFromIdleOnlyAndBackToIdleAtTheirEnd) {
    for (int pose : {0, 1}) {
        Fighter f;
        f.anim.SetInteger("idlePose", pose);
        f.anim.SetTrigger("setIdlePose");
        StepFrames(f.world, 1);
        const char* expected = pose == 0 ? fs::kIdlePose0 : fs::kIdlePose1;
        EXPECT_EQ(f.anim.CurrentStateName(), expected);
        const float length = content::FighterClip(expected)->length;
        StepFrames(f.world, static_cast<int>(length * 60) + 2);
        EXPECT_EQ(f.anim.CurrentStateName(), fs::kIdle) << pose;
    }
    // During an attack the idle-pose trigger changes nothing.
    Fighter f;
    f.anim.SetTrigger("fightAttack");
    StepFrames(f.world, 1);
    f.anim.SetTrigger("setIdlePose");
    StepFrames(f.world, 30);
    EXPECT_EQ(f.anim.CurrentStateName(), fs::kPunch);
}

// "OnHammerDown" fires once per smash cycle, and "attackAnimSpeed" 2 halves the period.
TEST(FighterAnimation, HammerDownOncePerSmashAndAttackSpeedScalesThePeriod) {
    for (float speed : {1.0f, 2.0f}) {
        Fighter f;
        f.anim.SetFloat("attackAnimSpeed", speed);
        f.anim.SetTrigger("hummerAttack");
        StepFrames(f.world, 6 * 60);
        const float period = content::FighterClip(fs::kHammer)->length / speed;
        const auto& t = f.hammer.times;
        ASSERT_EQ(t.size(), static_cast<size_t>(6.0f / period)) << speed;
        for (size_t i = 1; i < t.size(); ++i) EXPECT_NEAR(t[i] - t[i - 1], period, 1.5f / 60) << speed;
    }
    // Never set, the attack speed reads 1.
    Fighter f;
    f.anim.SetTrigger("hummerAttack");
    StepFrames(f.world, 61);
    EXPECT_EQ(f.hammer.times.size(), 1u);
}

// Motions big enough to read from a few metres away: over one cycle of each state the right
// hand (where the weapon is held) travels at least this far from where it is in idle.
TEST(FighterAnimation, EveryMotionMovesTheWeaponHandWellClearOfIdle) {
    const struct {
        const char* trigger;
        int idlePose;
        float reach;  // metres, for a figure 0.75 tall
    } cases[] = {
        {"run", 0, 0.15f},     {"fightAttack", 0, 0.2f}, {"swordAttack", 0, 0.3f},
        {"shoot", 0, 0.2f},    {"hummerAttack", 0, 0.3f}, {"setIdlePose", 1, 0.2f},
    };
    for (const auto& c : cases) {
        Fighter f;
        StepFrames(f.world, 30);
        Vector3 rest = f.skeleton.Bone(content::FighterBoneId::HandR)->Position();
        f.anim.SetInteger("idlePose", c.idlePose);
        f.anim.SetTrigger(c.trigger);
        float farthest = 0;
        for (int i = 0; i < 90; ++i) {
            StepFrames(f.world, 1);
            farthest = std::max(farthest, glm::length(f.skeleton.Bone(content::FighterBoneId::HandR)->Position() - rest));
        }
        EXPECT_GT(farthest, c.reach) << c.trigger;
    }
}
