// The fighter rig dressed in capsules and posed by every state of the fighter controller,
// drawn offscreen. Each state must change the figure's silhouette against idle. With
// MB_POSE_SHOTS=<folder> the frames are also written there as PNGs to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "content/battle/FighterAnimation.h"
#include "content/battle/FighterRig.h"
#include "engine/Camera.h"
#include "engine/Material.h"
#include "engine/Transform.h"
#include "engine/platform/GameWindow.h"
#include "engine/render/Png.h"
#include "support/TestSupport.h"

using namespace engine;
namespace fs = content::fighter_states;

namespace {

constexpr int kPhases = 4;  // figures per row, each at its own point of the cycle

struct Figure {
    Animator* anim;
};

Figure MakeFigure(World& world, Vector3 pos, float yaw) {
    SceneObject& root = world.CreateObject("Fighter");
    root.transform().SetPosition(pos);
    root.transform().SetRotation(math::Euler(0, yaw, 0));
    content::FighterSkeleton sk = content::BuildFighterSkeleton(root, 1.0f);
    static const MaterialRef body = MakeMaterial("body", {0.8f, 0.2f, 0.15f});
    static const MaterialRef legs = MakeMaterial("legs", {0.2f, 0.25f, 0.6f});
    static const MaterialRef skin = MakeMaterial("skin", {0.96f, 0.8f, 0.66f});
    static const MaterialRef steel = MakeMaterial("steel", {0.85f, 0.85f, 0.9f});
    for (int i = 0; i < content::kFighterBoneCount; ++i) {
        const auto& b = content::FighterBones()[static_cast<size_t>(i)];
        if (!b.limb) continue;
        auto& r = sk.bones[static_cast<size_t>(i)]->object().AddComponent<MeshRenderer>();
        std::string n = b.name;
        r.mesh = n == "Head" ? MeshKind::Sphere : MeshKind::Capsule;
        r.meshOffset = b.center;
        r.meshSize = b.size;
        r.SetSharedMaterial(n == "Head" ? skin : (n.find("Leg") != std::string::npos ? legs : body));
    }
    // A sword along the right hand's +z.
    auto& blade = sk.Bone(content::FighterBoneId::HandR)->object().AddComponent<MeshRenderer>();
    blade.mesh = MeshKind::Box;
    blade.meshOffset = {0, 0, 0.2f};
    blade.meshSize = {0.025f, 0.05f, 0.4f};
    blade.SetSharedMaterial(steel);
    auto& anim = root.AddComponent<Animator>();
    anim.SetController(content::MakeFighterController());
    return {&anim};
}

class FighterPoses : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        std::string error;
        ASSERT_TRUE(window.Open(800, 420, "fighter poses", error)) << "offscreen GL unavailable: " << error;
        window.Attach(world);
        SceneObject& cam = world.CreateObject("Main Camera");
        cam.AddComponent<Camera>().fieldOfView = 40;
        cam.transform().SetPosition({0, 1.2f, -3.6f});
        cam.transform().LookAt({0, 0.35f, 0});
        SceneObject& ground = world.CreateObject("Ground");
        ground.transform().SetPosition({0, -0.05f, 0});
        auto& g = ground.AddComponent<MeshRenderer>();
        g.meshSize = {6, 0.1f, 4};
        g.SetSharedMaterial(MakeMaterial("ground", {0.4f, 0.65f, 0.3f}));
        // Top row faces the camera a little turned, bottom row in profile (facing right).
        for (int row = 0; row < 2; ++row)
            for (int k = 0; k < kPhases; ++k)
                figures.push_back(MakeFigure(world, {(k - 1.5f) * 0.75f, 0, row == 0 ? 0.6f : -0.6f},
                                             row == 0 ? 200.0f : -90.0f));
        testing_support::StepFrames(world, 2);
    }
    void TearDown() override { window.Detach(world); }

    // Sets the state's trigger on every figure, lets the cross-fade settle, spreads the
    // figures over the cycle, draws, and returns the pixels.
    std::vector<uint8_t> Pose(const char* trigger, float cycle, int idlePose = 0) {
        for (auto& f : figures) {
            f.anim->SetInteger("idlePose", idlePose);
            f.anim->SetTrigger(trigger);
        }
        testing_support::StepFrames(world, 12);
        for (size_t i = 0; i < figures.size(); ++i) figures[i].anim->Advance(cycle * float(i % kPhases) / kPhases);
        world.Step(0);
        auto px = window.ReadPixels();
        if (const char* dir = std::getenv("MB_POSE_SHOTS")) {
            std::string error;
            std::string name = std::string(dir) + "/" + trigger + (idlePose ? "1" : "") + ".png";
            EXPECT_TRUE(WritePng(name, px, window.DrawableWidth(), window.DrawableHeight(), error)) << error;
        }
        return px;
    }

    World world;  // declared first: it outlives the window's hook
    GameWindow window;
    std::vector<Figure> figures;
};

size_t DifferentPixels(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    size_t n = 0;
    for (size_t i = 0; i + 3 < a.size() && i + 3 < b.size(); i += 4)
        if (std::abs(int(a[i]) - int(b[i])) + std::abs(int(a[i + 1]) - int(b[i + 1])) +
                std::abs(int(a[i + 2]) - int(b[i + 2])) > 60)
            ++n;
    return n;
}

}  // namespace

TEST_F(FighterPoses, EveryStateVisiblyMovesTheFigure) {
    auto idle = Pose("setIdle", 2.0f);
    const struct {
        const char* trigger;
        float cycle;
        int idlePose;
        const char* state;
    } cases[] = {
        {"setIdlePose", 2.2f, 0, fs::kIdlePose0}, {"setIdlePose", 2.0f, 1, fs::kIdlePose1},
        {"run", 0.5f, 0, fs::kRun},               {"fightAttack", 0.6f, 0, fs::kPunch},
        {"swordAttack", 0.8f, 0, fs::kSword},     {"shoot", 0.35f, 0, fs::kRifle},
        {"hummerAttack", 1.0f, 0, fs::kHammer},
    };
    const size_t total = idle.size() / 4;
    for (const auto& c : cases) {
        if (c.idlePose >= 0 && std::string(c.trigger) == "setIdlePose") Pose("setIdle", 2.0f);
        auto px = Pose(c.trigger, c.cycle, c.idlePose);
        EXPECT_EQ(figures[0].anim->CurrentStateName(), c.state);
        // At least half a percent of the picture changes: limbs moved well clear of the idle stance.
        EXPECT_GT(DifferentPixels(idle, px), total / 200) << c.state;
    }
}
