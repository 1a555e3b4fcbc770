// Pooled smoke puffs and souls from the real content: they play, return to the pool by
// themselves, and the board asks for one puff per merge, move and landing.
#include <vector>

#include "engine/particles/ParticleSystem.h"
#include "game/presentation/SmokePoofEffect.h"
#include "game/presentation/SoulGenericDeath.h"
#include "tests/board/BoardFixture.h"

namespace board_test {
namespace {

using game::SmokePoofEffect;

class EffectsTest : public BoardTest {
public:
    // Puffs active now, with the size that plays.
    std::vector<std::pair<SmokePoofEffect*, int>> Puffs() {
        std::vector<std::pair<SmokePoofEffect*, int>> out;
        for (const auto& p : deps->objectPool->Instances()) {
            auto* puff = dynamic_cast<SmokePoofEffect*>(p.get());
            if (!puff || !puff->object().ActiveInHierarchy()) continue;
            int size = -1;
            if (puff->smallParticleSystem->IsPlaying()) size = 0;
            if (puff->mediumParticleSystem->IsPlaying()) size = 1;
            if (puff->bigParticleSystem->IsPlaying()) size = 2;
            out.emplace_back(puff, size);
        }
        return out;
    }
};

TEST_F(EffectsTest, PuffsOfEverySizePlayAloneAndFreeThemselvesSeparately) {
    Boot();
    Step(60);  // the enemies' start weapons are taken in hand with a puff of their own
    game::ObjectPool& pool = *deps->objectPool;
    using Size = SmokePoofEffect::Size;
    for (Size size : {Size::Small, Size::Medium, Size::Big}) {
        auto* first = pool.GetFromPool<SmokePoofEffect>({1, 0, 2}, engine::math::Identity(), nullptr);
        ASSERT_NE(first, nullptr);
        first->Initialize(size);
        Step(5);
        auto* second = pool.GetFromPool<SmokePoofEffect>({-1, 0, 2}, engine::math::Identity(), nullptr);
        ASSERT_NE(second, first) << "a playing puff is not free";
        second->Initialize(size);
        auto puffs = Puffs();
        ASSERT_EQ(puffs.size(), 2u);
        for (auto& [puff, playing] : puffs) EXPECT_EQ(playing, static_cast<int>(size));
        Step(60);  // every size's play is over within a second
        EXPECT_TRUE(Puffs().empty());
        EXPECT_FALSE(first->smallParticleSystem->IsPlaying() || first->mediumParticleSystem->IsPlaying() ||
                     first->bigParticleSystem->IsPlaying());
    }
    auto* again = pool.GetFromPool<SmokePoofEffect>({0, 0, 0}, engine::math::Identity(), nullptr);
    again->Initialize(static_cast<SmokePoofEffect::Size>(7));
    EXPECT_EQ(Puffs().front().second, -1) << "an unknown size plays nothing";
}

// The wisps rise until the last of them has faded, and only then is the soul freed.
TEST_F(EffectsTest, ASoulIsPlacedActivatedAndFreedOnceTheLastWispHasFaded) {
    Boot();
    auto* soul = deps->objectPool->GetFromPool<game::SoulGenericDeath>();
    ASSERT_NE(soul, nullptr);
    EXPECT_FALSE(soul->object().ActiveSelf()) << "handed out inactive";
    soul->Initialize({2, 0.5f, 3});
    EXPECT_TRUE(soul->object().ActiveInHierarchy());
    EXPECT_TRUE(engine::math::ApproxEqual(soul->transform().Position(), Vector3(2, 0.5f, 3)));
    for (auto& p : soul->particles) EXPECT_TRUE(p->IsPlaying());
    engine::ParticleSystem& wisps = *soul->particles[0];
    Step(60);
    EXPECT_TRUE(soul->object().ActiveSelf()) << "the wisps still rise";
    int frames = 60;
    for (; wisps.IsPlaying(); ++frames) Step();
    ASSERT_FALSE(wisps.Particles().empty());
    for (; !wisps.Particles().empty(); ++frames) {
        ASSERT_TRUE(soul->object().ActiveSelf()) << "frame " << frames;
        Step();
    }
    EXPECT_FALSE(soul->object().ActiveSelf());
    EXPECT_GT(frames, 90);
}

TEST_F(EffectsTest, TheBoardPuffsOnceAtTheDropCellForAMergeAndAMove) {
    Boot();
    Place(U, 0, 0, 0);
    Place(U, 1, 0, 0);
    Step(60);
    ASSERT_TRUE(Puffs().empty());
    Drag(ScreenOf(CellPath(U, 0)), ScreenOf(CellPath(U, 1)));
    auto puffs = Puffs();
    ASSERT_EQ(puffs.size(), 1u) << "merge";
    EXPECT_EQ(puffs[0].second, 1);
    EXPECT_TRUE(engine::math::ApproxEqual(puffs[0].first->transform().Position(), Cell(U, 1).transform().Position()));
    Step(60);
    Drag(ScreenOf(CellPath(U, 1)), ScreenOf(CellPath(U, 5)));
    puffs = Puffs();
    ASSERT_EQ(puffs.size(), 1u) << "move";
    EXPECT_TRUE(engine::math::ApproxEqual(puffs[0].first->transform().Position(), Cell(U, 5).transform().Position()));
}

}  // namespace
}  // namespace board_test
