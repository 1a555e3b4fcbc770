// Ragdoll fighters running in place, then killed with a push, drawn offscreen: a dead figure
// ends up lying low on the ground as one body. With MB_RAGDOLL_SHOTS=<folder> the frames of
// the fall are also written there as PNGs to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "content/battle/FighterAnimation.h"
#include "content/battle/RagdollFighter.h"
#include "engine/Camera.h"
#include "engine/Material.h"
#include "engine/animation/Animator.h"
#include "engine/platform/GameWindow.h"
#include "engine/render/Png.h"
#include "support/TestSupport.h"

using namespace engine;

namespace {

const Color kShirt{0.85f, 0.2f, 0.15f};

void Dress(test_rig::RagdollFighter& f) {
    static const MaterialRef shirt = MakeMaterial("shirt", kShirt);
    static const MaterialRef legs = MakeMaterial("legs", {0.2f, 0.25f, 0.6f});
    static const MaterialRef skin = MakeMaterial("skin", {0.96f, 0.8f, 0.66f});
    for (size_t i = 0; i < f.limbs.size(); ++i) {
        const content::FighterBone& b = content::GetFighterBone(content::FighterLimbs()[i]);
        const std::string n = b.name;
        auto& r = f.limbs[i]->object().AddComponent<MeshRenderer>();
        r.mesh = n == "Head" ? MeshKind::Sphere : MeshKind::Capsule;
        r.meshOffset = b.center;
        r.meshSize = b.size;
        r.SetSharedMaterial(n == "Head" ? skin : (n.find("Leg") != std::string::npos ? legs : shirt));
    }
    auto& anim = f.root->AddComponent<Animator>();
    anim.SetController(content::MakeFighterController());
    anim.SetTrigger("run");
}

// Height above the picture's bottom edge of the highest shirt-coloured pixel in columns
// x0..x1 (0 when none): where a figure's upper body reaches on screen.
int ShirtTop(const std::vector<uint8_t>& px, int width, int height, int x0, int x1) {
    // Rows may come bottom-up or top-down; the sky is at the top.
    const bool topDown = px[2] > px[0] + 40;
    int best = 0;
    for (int row = 0; row < height; ++row)
        for (int x = x0; x < x1; ++x) {
            const uint8_t* p = &px[(size_t(row) * size_t(width) + size_t(x)) * 4];
            if (!(p[0] > 150 && p[1] < 90 && p[2] < 90)) continue;
            best = std::max(best, topDown ? height - row : row + 1);
        }
    return best;
}

}  // namespace

TEST(RagdollFall, ADeadFighterCrumplesOntoTheGround) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    World world;  // declared first: it outlives the window's hook
    GameWindow window;
    std::string error;
    ASSERT_TRUE(window.Open(480, 300, "ragdoll fall", error)) << "offscreen GL unavailable: " << error;
    window.Attach(world);
    SceneObject& cam = world.CreateObject("Main Camera");
    cam.AddComponent<Camera>().fieldOfView = 40;
    cam.transform().SetPosition({0, 1.1f, -3.2f});
    cam.transform().LookAt({0, 0.3f, 0});
    SceneObject& ground = world.CreateObject("Ground");
    ground.transform().SetPosition({0, -0.5f, 0});
    ground.AddComponent<BoxCollider>().size = {8, 1, 8};
    auto& g = ground.AddComponent<MeshRenderer>();
    g.meshSize = {8, 1, 8};
    g.SetSharedMaterial(MakeMaterial("ground", {0.4f, 0.65f, 0.3f}));

    // Three fighters side by side, facing the camera a little turned, pushed different ways.
    const Vector3 pushes[] = {{0, 1, 3}, {1.5f, 1, -2}, {-2, 0.5f, -1}};
    std::vector<test_rig::RagdollFighter> fighters;
    for (int k = 0; k < 3; ++k) {
        fighters.push_back(test_rig::MakeRagdollFighter(world, {(k - 1) * 0.9f, 0, 0}));
        fighters.back().root->transform().SetRotation(math::Euler(0, 200, 0));
        Dress(fighters.back());
    }
    const char* dir = std::getenv("MB_RAGDOLL_SHOTS");
    auto shot = [&](const std::string& name) {
        world.Step(0);
        auto px = window.ReadPixels();
        if (dir) {
            std::string err;
            EXPECT_TRUE(WritePng(std::string(dir) + "/" + name + ".png", px, window.DrawableWidth(),
                                 window.DrawableHeight(), err))
                << err;
        }
        return px;
    };
    testing_support::StepFrames(world, 40);  // running in place, Active
    const int w = window.DrawableWidth(), h = window.DrawableHeight();
    auto tops = [&](const std::vector<uint8_t>& px) {
        std::vector<int> t;
        for (int k = 0; k < 3; ++k) t.push_back(ShirtTop(px, w, h, k * w / 3, (k + 1) * w / 3));
        return t;
    };
    const std::vector<int> standing = tops(shot("0-running"));

    for (size_t k = 0; k < fighters.size(); ++k) {
        fighters[k].ragdoll->SetState(RagdollState::Dead);
        fighters[k].limbs[1]->AddForce(pushes[k] * 3.0f, ForceMode::Impulse);
    }
    int done = 0;
    for (int frame : {3, 8, 15, 30, 60, 150}) {
        testing_support::StepFrames(world, frame - done);
        done = frame;
        shot("1-dead-" + std::to_string(frame));
    }
    const std::vector<int> lying = tops(shot("2-lying"));
    for (size_t k = 0; k < fighters.size(); ++k) {
        SCOPED_TRACE("fighter " + std::to_string(k));
        // On screen, in its own third of the picture, its upper body well down.
        EXPECT_GT(lying[k], 0);
        EXPECT_LT(lying[k], standing[k] - h / 12);
        // In one piece around where it fell, and low.
        const auto& f = fighters[k];
        for (size_t i = 0; i < f.limbs.size(); ++i) {
            const Vector3 p = f.limbs[i]->transform().Position();
            EXPECT_LT(glm::distance(p, f.limbs[0]->transform().Position()), 0.6f);
            EXPECT_LT(p.y, 0.25f);
        }
    }
    window.Detach(world);
}
