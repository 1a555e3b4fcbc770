// A battle's crowd, one physics step with contact reporting per iteration:
// - 135 kinematic capsule fighters, 55 on one layer and 80 on the other, their trigger
//   capsules touching in pairs;
// - 135 ragdoll fighters on the fighters' rig: a kinematic root and 11 jointed limbs each,
//   driven toward a pose set every step, standing or walking;
// - the battle's likely mixes of the same fighters: limbs kinematic on a walk animation
//   (alive and unhurt), a few driven (hit or dying), dead heaps lying still.
// Heap allocations are counted through the global operator new and Bullet's allocator.
#include <benchmark/benchmark.h>

#include <LinearMath/btAlignedAllocator.h>

#include <array>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "content/battle/FighterRig.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "CountedAllocations.h"

namespace {
void* BulletAlloc(size_t size) {
    gAllocs.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size);
}
void BulletFree(void* p) { std::free(p); }
}  // namespace

namespace {

using namespace engine;

class ContactCounter : public Component {
public:
    long long contacts = 0;
    void OnContactBegin(Collider&) override { ++contacts; }
    void OnContactStay(Collider&) override { ++contacts; }
    void OnContactEnd(Collider&) override { ++contacts; }
};

struct Crowd {
    World world;
    std::vector<Rigidbody*> bodies;
    std::vector<Vector3> homes;
    std::vector<ContactCounter*> counters;

    Crowd() {
        constexpr int kLeft = 55, kRight = 80;
        int made = 0;
        auto fighter = [&](int layer, Vector3 at) {
            SceneObject& o = world.CreateObject("fighter " + std::to_string(made++));
            o.SetLayer(layer);
            o.transform().SetPosition(at);
            auto& rb = o.AddComponent<Rigidbody>();
            rb.SetKinematic(true);
            auto& cap = o.AddComponent<CapsuleCollider>();
            cap.radius = 0.4f;
            cap.height = 1.8f;
            cap.center = {0, 0.9f, 0};
            cap.SetTrigger(true);
            counters.push_back(&o.AddComponent<ContactCounter>());
            bodies.push_back(&rb);
            homes.push_back(at);
        };
        // Pairs 0.7 apart (overlapping by 0.1), pairs 3 apart from each other.
        int pair = 0;
        auto spot = [&](float dx) { return Vector3((pair % 12) * 3.0f + dx, 0, (pair / 12) * 3.0f); };
        for (int i = 0; i < kLeft; ++i, ++pair) {
            fighter(8, spot(0));
            fighter(9, spot(0.7f));
        }
        for (int i = 0; i < kRight - kLeft; i += 2, ++pair) {
            fighter(9, spot(0));
            if (i + 1 < kRight - kLeft) fighter(9, spot(0.7f));
        }
    }

    void Step(bool move, int frame) {
        if (move) {
            // Each fighter sways a little, staying inside its pair's overlap.
            float s = 0.03f * ((frame & 1) ? 1.0f : -1.0f);
            for (size_t i = 0; i < bodies.size(); ++i) bodies[i]->MovePosition(homes[i] + Vector3(0, 0, s));
        }
        world.physics().Simulate(0.02f);
        world.physics().DispatchContacts();
    }
};

void Run(benchmark::State& state, bool move) {
    static bool hooked = (btAlignedAllocSetCustom(BulletAlloc, BulletFree), true);
    (void)hooked;
    const long long setupStart = gAllocs.load();
    Crowd crowd;
    int frame = 0;
    for (int i = 0; i < 20; ++i) crowd.Step(move, frame++);  // warm-up: pairs, pools, buffers
    state.counters["allocs_setup"] = double(gAllocs.load() - setupStart);  // shows the counting works
    long long contactsBefore = 0;
    for (auto* c : crowd.counters) contactsBefore += c->contacts;
    const long long allocsBefore = gAllocs.load();
    for (auto _ : state) crowd.Step(move, frame++);
    const long long allocs = gAllocs.load() - allocsBefore;
    long long contacts = -contactsBefore;
    for (auto* c : crowd.counters) contacts += c->contacts;
    state.counters["allocs_per_step"] = double(allocs) / double(state.iterations());
    state.counters["hooks_per_step"] = double(contacts) / double(state.iterations());
}

// Per limb group: mass, joint range (degrees about x, y, z; symmetric) and drive.
struct LimbTuning {
    float mass;
    Vector3 range;
    JointDrive drive;
};
LimbTuning TuningOf(LimbGroup g) {
    switch (g) {
        case LimbGroup::Hips: return {3.0f, {20, 20, 20}, {400, 20}};
        case LimbGroup::Spine: return {3.0f, {30, 30, 20}, {400, 20}};
        case LimbGroup::Head: return {1.0f, {40, 60, 30}, {150, 8}};
        case LimbGroup::Arm: return {0.5f, {80, 45, 80}, {80, 4}};
        case LimbGroup::Leg: return {1.0f, {80, 30, 30}, {200, 10}};
        default: return {1.0f, {30, 30, 30}, {100, 5}};
    }
}

constexpr int kRagdollLayer = 10;

// How a fighter's limbs take part: driven toward the pose by their joints (hit or dying),
// kinematic on the animated bones (alive and unhurt), or dead (limp, under gravity, free of
// the root, and once down held by heavy drag, as a settled heap is; allowed to sleep).
enum class LimbMode { Driven, Kinematic, Dead };

struct RagdollCrowd {
    using Id = content::FighterBoneId;
    struct Fighter {
        Rigidbody* root;
        Vector3 home;
        LimbMode mode = LimbMode::Driven;
        std::array<ConfigurableJoint*, content::kFighterLimbCount> joints;
        std::array<Rigidbody*, content::kFighterLimbCount> limbs;
        std::array<JointDrive, content::kFighterLimbCount> drives;
    };
    World world;
    std::vector<Fighter> fighters;

    RagdollCrowd() {
        SceneObject& ground = world.CreateObject("ground");
        ground.transform().SetPosition({0, -0.5f, 0});
        ground.AddComponent<BoxCollider>().size = {80, 1, 80};
        // 15 x 9 fighters 1.5 apart, on the ground.
        for (int i = 0; i < 135; ++i) {
            Fighter f;
            f.home = Vector3((i % 15) * 1.5f - 10, 0, (i / 15) * 1.5f - 7);
            SceneObject& root = world.CreateObject("fighter " + std::to_string(i));
            root.transform().SetPosition(f.home);
            f.root = &root.AddComponent<Rigidbody>();
            f.root->SetKinematic(true);
            content::FighterSkeleton skeleton = content::BuildFighterSkeleton(root, 1.0f);
            const auto& limbs = content::FighterLimbs();
            for (size_t k = 0; k < limbs.size(); ++k) {
                const content::FighterBone& bone = content::GetFighterBone(limbs[k]);
                SceneObject& o = skeleton.Bone(limbs[k])->object();
                o.SetLayer(kRagdollLayer);
                auto& cap = o.AddComponent<CapsuleCollider>();
                cap.center = bone.center;
                cap.radius = bone.size.x * 0.5f;
                cap.height = bone.size.y;
                const LimbTuning t = TuningOf(bone.group);
                auto& rb = o.AddComponent<Rigidbody>();
                rb.mass = t.mass;
                auto& j = o.AddComponent<ConfigurableJoint>();
                j.connectedBody = bone.parent < 0 ? f.root : o.Parent()->GetComponent<Rigidbody>();
                j.limits.angularMotion = {JointMotion::Limited, JointMotion::Limited, JointMotion::Limited};
                j.limits.angularLow = -t.range;
                j.limits.angularHigh = t.range;
                j.angularDrive = t.drive;
                f.joints[k] = &j;
                f.limbs[k] = &rb;
                f.drives[k] = t.drive;
            }
            fighters.push_back(f);
        }
    }

    void SetMode(Fighter& f, LimbMode mode) {
        f.mode = mode;
        const bool dead = mode == LimbMode::Dead;
        for (size_t k = 0; k < f.limbs.size(); ++k) {
            f.limbs[k]->SetKinematic(mode == LimbMode::Kinematic);
            f.limbs[k]->drag = dead ? 0.5f : 0;
            f.limbs[k]->angularDrag = dead ? 3 : 0.05f;
            f.limbs[k]->sleepThreshold = dead ? 0.5f : 0;  // a heap at rest may sleep
            f.joints[k]->angularDrive = dead ? JointDrive{} : f.drives[k];
        }
        f.joints[0]->SetEnabled(!dead);  // the pelvis lets go of the root
    }

    // A dead heap that has stopped moving is held still, as the ragdoll's settling does.
    void Settle() {
        for (Fighter& f : fighters)
            if (f.mode == LimbMode::Dead)
                for (Rigidbody* rb : f.limbs) {
                    rb->drag = 20;
                    rb->angularDrag = 40;
                }
    }

    // A walk cycle's targets: legs and arms swing in opposition, knees and elbows bend.
    void Pose(float t, bool walking) {
        const auto& limbs = content::FighterLimbs();
        for (size_t n = 0; n < fighters.size(); ++n) {
            Fighter& f = fighters[n];
            const float phase = t * 6.0f + float(n) * 0.37f;
            const float swing = walking ? 30.0f * std::sin(phase) : 3.0f * std::sin(phase * 0.25f);
            const float bend = walking ? 20.0f + 20.0f * std::sin(phase + 1.5f) : 0.0f;
            for (size_t k = 0; k < limbs.size(); ++k) {
                float x = 0;
                switch (limbs[k]) {
                    case Id::UpperLegL: case Id::UpperArmR: x = swing; break;
                    case Id::UpperLegR: case Id::UpperArmL: x = -swing; break;
                    case Id::LowerLegL: case Id::LowerLegR: x = -bend; break;
                    case Id::LowerArmL: case Id::LowerArmR: x = bend; break;
                    default: x = swing * 0.1f; break;
                }
                const Quaternion turn = glm::angleAxis(glm::radians(x), Vector3(1, 0, 0));
                if (f.mode == LimbMode::Driven) f.joints[k]->targetRotation = turn;
                // The rig's rest rotations are the identity, so the turn is the bone's pose.
                if (f.mode == LimbMode::Kinematic) f.limbs[k]->transform().SetLocalRotation(turn);
            }
            if (walking && f.mode != LimbMode::Dead) {
                // Back and forth along z at up to 1.5 m/s.
                f.root->MovePosition(f.home + Vector3(0, 0, 2.0f * std::sin(t * 0.75f)));
            }
        }
    }

    void Step(bool walking, int frame) {
        Pose(frame * 0.02f, walking);
        world.physics().Simulate(0.02f);
        world.physics().DispatchContacts();
    }
};

// limbsTouch off: limbs never collide with limbs (of their own fighter or another), only
// with the ground; iterations: the solver's passes per step.
void RunRagdolls(benchmark::State& state, bool walking, bool limbsTouch, int iterations = 10) {
    static bool hooked = (btAlignedAllocSetCustom(BulletAlloc, BulletFree), true);
    (void)hooked;
    const long long setupStart = gAllocs.load();
    RagdollCrowd crowd;
    if (!limbsTouch) crowd.world.physics().SetLayerCollision(kRagdollLayer, kRagdollLayer, false);
    crowd.world.physics().SetSolverIterations(iterations);
    int frame = 0;
    for (int i = 0; i < 50; ++i) crowd.Step(walking, frame++);  // warm-up: joints, pairs, pools
    state.counters["allocs_setup"] = double(gAllocs.load() - setupStart);
    const long long allocsBefore = gAllocs.load();
    for (auto _ : state) crowd.Step(walking, frame++);
    state.counters["allocs_per_step"] = double(gAllocs.load() - allocsBefore) / double(state.iterations());
}

// The battle's mixes, walking: every fighter's limbs in the mode `modeOf(index)` gives.
// Dead fighters fall at the start, lie for 100 steps, then are held still and lie 300 more
// (long enough for a heap left alone to fall asleep).
template <class ModeOf>
void RunMix(benchmark::State& state, ModeOf modeOf, int iterations = 10) {
    static bool hooked = (btAlignedAllocSetCustom(BulletAlloc, BulletFree), true);
    (void)hooked;
    const long long setupStart = gAllocs.load();
    RagdollCrowd crowd;
    for (size_t i = 0; i < crowd.fighters.size(); ++i) crowd.SetMode(crowd.fighters[i], modeOf(int(i)));
    crowd.world.physics().SetSolverIterations(iterations);
    int frame = 0;
    for (int i = 0; i < 100; ++i) crowd.Step(true, frame++);
    crowd.Settle();
    for (int i = 0; i < 300; ++i) crowd.Step(true, frame++);
    state.counters["allocs_setup"] = double(gAllocs.load() - setupStart);
    const long long allocsBefore = gAllocs.load();
    for (auto _ : state) crowd.Step(true, frame++);
    state.counters["allocs_per_step"] = double(gAllocs.load() - allocsBefore) / double(state.iterations());
    int asleep = 0;
    for (const auto& f : crowd.fighters)
        for (const Rigidbody* rb : f.limbs) asleep += rb->IsSleeping();
    state.counters["limbs_asleep"] = asleep;
}

void BM_CrowdStill(benchmark::State& state) { Run(state, false); }
void BM_CrowdSwaying(benchmark::State& state) { Run(state, true); }
BENCHMARK(BM_CrowdStill)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CrowdSwaying)->Unit(benchmark::kMicrosecond);

void BM_RagdollCrowdStanding(benchmark::State& state) { RunRagdolls(state, false, true); }
void BM_RagdollCrowdWalking(benchmark::State& state) { RunRagdolls(state, true, true); }
void BM_RagdollCrowdWalkingLimbsApart(benchmark::State& state) { RunRagdolls(state, true, false); }
void BM_RagdollCrowdWalkingLimbsApart4Passes(benchmark::State& state) { RunRagdolls(state, true, false, 4); }
BENCHMARK(BM_RagdollCrowdStanding)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RagdollCrowdWalking)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RagdollCrowdWalkingLimbsApart)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RagdollCrowdWalkingLimbsApart4Passes)->Unit(benchmark::kMicrosecond);

// Alive and unhurt: every limb kinematic on the walk.
void BM_RagdollMixKinematicWalking(benchmark::State& state) {
    RunMix(state, [](int) { return LimbMode::Kinematic; });
}
// 20 driven (hit or dying) and 40 dead at rest among 75 kinematic walkers, spread through the
// crowd: of every 27 fighters 4 driven, 8 dead.
LimbMode HitAndDeadMode(int i) {
    const int k = i % 27;
    return k < 4 ? LimbMode::Driven : k < 12 ? LimbMode::Dead : LimbMode::Kinematic;
}
void BM_RagdollMixHitAndDead(benchmark::State& state) { RunMix(state, HitAndDeadMode); }
void BM_RagdollMixHitAndDead4Passes(benchmark::State& state) { RunMix(state, HitAndDeadMode, 4); }
void BM_RagdollMixAllDead(benchmark::State& state) {
    RunMix(state, [](int) { return LimbMode::Dead; });
}
BENCHMARK(BM_RagdollMixKinematicWalking)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RagdollMixHitAndDead)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RagdollMixHitAndDead4Passes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RagdollMixAllDead)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
