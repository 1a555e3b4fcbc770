// How a piece moves: the glide's smoothing, the camera-relative drag offset and the throw's
// shared height curve.
#include <algorithm>
#include <numeric>
#include <vector>

#include "engine/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ragdoll/Ragdoll.h"
#include "game/battle/BaseFighter.h"
#include "game/board/UnitMergeable.h"
#include "game/core/InputManager.h"
#include "game/presentation/CameraController.h"
#include "tests/board/BoardFixture.h"

namespace board_test {
namespace {

TEST(SmoothDampTest, FollowsTheCriticallyDampedStepAndNeverOvershoots) {
    // Reference values worked out by hand from the critically damped step.
    struct Case {
        const char* name;
        Vector3 current, target, velocity;
        float smoothTime, dt;
        Vector3 out, outVelocity;
    } cases[] = {
        {"from rest", {0, 0, 0}, {1, 0, 0}, {0, 0, 0}, 0.1f, 0.02f, {0.0615616f, 0, 0}, {5.36251f, 0, 0}},
        {"carried velocity", {0, 0, 0}, {1, 0, 0}, {5, 0, 0}, 0.1f, 0.02f, {0.128593f, 0, 0}, {7.37344f, 0, 0}},
        // The overshoot test is on the whole vector: a sideways velocity does not snap.
        {"sideways velocity", {0, 0, 0}, {1, 0, 0}, {0, 50, 0}, 0.1f, 0.02f, {0.0615616f, 0.670313f, 0},
         {5.36251f, 20.1094f, 0}},
        {"towards a lower target", {2, 0, 0}, {-1, 0, 0}, {0, 0, 0}, 0.06f, 1.0f / 60, {1.67584f, 0, 0},
         {-31.8553f, 0, 0}},
        {"past the target", {0.9f, 0, 0}, {1, 0, 0}, {20, 0, 0}, 0.1f, 0.02f, {1, 0, 0}, {0, 0, 0}},
        {"zero smooth time counts as tiny", {0, 0, 0}, {1, 0, 0}, {0, 0, 0}, 0, 1.0f / 60, {0.999962f, 0, 0},
         {0.761263f, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Vector3 v = c.velocity;
        Vector3 out = game::BaseMergeable::SmoothDamp(c.current, c.target, v, c.smoothTime, c.dt);
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(out[i], c.out[i], 1e-4f) << i;
            EXPECT_NEAR(v[i], c.outVelocity[i], 1e-3f) << i;
        }
    }
}

TEST_F(BoardTest, TheDragOffsetIsCameraRelativeAndItsGroundPartVanishesLookingStraightDown) {
    // x to the camera's right, y straight up, z away from the camera along the ground.
    const Vector3 offset(0.3f, 0.5f, 0.4f);
    struct Case {
        const char* name;
        bool straightDown;
        Vector3 ground;  // the camera's forward along the ground
    } cases[] = {
        {"authored camera, tilted towards +z", false, {0, 0, 1}},
        {"looking straight down", true, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Boot();
        deps->settings->SetMouseOffsets(offset, {0, 0, 0});
        engine::Transform& cam = world.MainCamera()->transform();
        if (c.straightDown) {
            // The brain drives the main camera from the merge camera: move that one.
            engine::Transform& shown = deps->camController->mergeCamera->transform();
            shown.SetPosition({0, 14, 0.5f});
            shown.SetRotation(engine::math::Euler(90, 0, 0));
            Step();
            ASSERT_TRUE(engine::math::ApproxEqual(cam.Forward(), Vector3(0, -1, 0)));
        }
        game::BaseMergeable* piece = Place(U, 0, 0, 0);
        Press(ScreenOf(CellPath(U, 0)));
        ASSERT_TRUE(piece->IsTaken());
        MoveTo(ScreenOf(CellPath(U, 7)));
        Step();  // the pointer stands still: this frame's hit is the one the target used
        const engine::RaycastHit& hit = deps->input->hit;
        ASSERT_NE(hit.collider.get(), nullptr);
        Vector3 expected = hit.point + offset.z * c.ground + Vector3(0, offset.y, 0) + offset.x * cam.Right();
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(piece->TargetPos()[i], expected[i], 1e-4f) << i;
        Release(ScreenOf(CellPath(U, 7)));
    }
}

TEST_F(BoardTest, ThrowsUnderWayAllFollowTheLatestThrowsCurveKeys) {
    Boot();
    const engine::AnimationCurve& curve = deps->settings->throwSettings.yCurve;
    Vector3 from = world.Find("Level/Portal/ThrowPoint")->transform().Position();
    Tap(ScreenOf("Level/Portal"));
    float firstTop = curve.Key(1).value;
    EXPECT_NEAR(curve.Key(0).value, from.y, 1e-5f);
    EXPECT_NEAR(curve.Key(2).value, 0.0f, 1e-5f);  // the cell's height
    Step(3);
    Tap(ScreenOf("Level/Portal"));
    float secondTop = curve.Key(1).value;
    ASSERT_GT(std::fabs(secondTop - firstTop), 0.05f) << "the two throws need different tops";

    ASSERT_EQ(Save().fieldData.size(), 2u);
    game::BaseMergeable* first = PieceIn(U, Save().fieldData[0].cell);
    game::BaseMergeable* second = PieceIn(U, Save().fieldData[1].cell);
    ASSERT_NE(first, second);
    for (int frame = 0; frame < 5; ++frame) {
        Step();
        for (game::BaseMergeable* piece : {first, second}) {
            ASSERT_TRUE(piece->IsThrowing());
            // The progress from the ground track, then the height from the shared curve.
            Vector3 to = piece->cell()->transform().Position();
            Vector3 at = piece->transform().Position();
            float p = (at.z - from.z) / (to.z - from.z);
            EXPECT_NEAR(at.y, curve.Evaluate(p), 1e-3f) << "frame " << frame;
        }
    }

    // A reload with both still in flight ends the throws silently.
    world.LoadSceneNow();
    Step(40);
    EXPECT_EQ(world.RoutineCount(), 0u);
}

// Throws a level-0 viking to each cell at once and returns, averaged over the pieces, the
// farthest any of a piece's limbs strays from its bone while the piece flies.
float MeanStrayInFlight(BoardTest& t, std::initializer_list<int> cells, std::vector<game::BaseMergeable*>& pieces) {
    pieces.clear();
    for (int c : cells) {
        t.Portal().GetNewObject(0, &t.Cell(U, c), 0, true);
        pieces.push_back(t.PieceIn(U, c));
    }
    std::vector<float> farthest(pieces.size(), 0);
    for (bool flying = true; flying;) {
        t.Step();
        flying = false;
        for (size_t i = 0; i < pieces.size(); ++i) {
            flying = flying || pieces[i]->IsThrowing();
            for (const auto& f : *dynamic_cast<game::UnitMergeable&>(*pieces[i]).fighterGroup)
                for (const engine::RagdollLimb& l : f->puppet->limbs)
                    farthest[i] = std::max(farthest[i], glm::distance(l.body->transform().Position(), l.bone->Position()));
        }
    }
    return std::accumulate(farthest.begin(), farthest.end(), 0.0f) / static_cast<float>(farthest.size());
}

// At a throw's start every limb gets a random push, and it shows in the flight: on pieces
// just built for the throw as on ones the portal takes from its stock.
TEST_F(BoardTest, TheThrowsWobbleShowsOnNewAndReusedPiecesAlike) {
    Boot();
    std::vector<game::BaseMergeable*> fresh, reused;
    const float freshStray = MeanStrayInFlight(*this, {0, 1, 2, 3}, fresh);
    // Two merges put all four back in the stock; the next throws take them from there.
    Drag(ScreenOf(CellPath(U, 0)), ScreenOf(CellPath(U, 1)));
    Drag(ScreenOf(CellPath(U, 2)), ScreenOf(CellPath(U, 3)));
    const float reusedStray = MeanStrayInFlight(*this, {0, 2, 4, 5}, reused);
    std::sort(fresh.begin(), fresh.end());
    std::sort(reused.begin(), reused.end());
    ASSERT_EQ(fresh, reused);
    EXPECT_GT(freshStray, 0.08f);
    EXPECT_GT(freshStray, 0.6f * reusedStray);
}

}  // namespace
}  // namespace board_test
