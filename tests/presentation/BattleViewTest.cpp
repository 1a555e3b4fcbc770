// The fight as the battle cameras show it, on the real level scene: from start pressed to the
// result, every living fighter stands in view, and the line from the camera to it crosses no
// scenery (the level's own meshes: portals, rocks, stones), for the largest army and a small one.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "engine/Material.h"
#include "engine/Transform.h"
#include "game/battle/BaseFighter.h"
#include "game/battle/BaseWeapon.h"
#include "game/core/GameManager.h"
#include "tests/board/BoardFixture.h"

namespace board_test {
namespace {

// A box in world axes that holds one scenery mesh.
struct Box {
    Vector3 min, max;
};

// The segment from a to b passes through the box (slab test).
bool Crosses(const Vector3& a, const Vector3& b, const Box& box) {
    float t0 = 0, t1 = 1;
    for (int k = 0; k < 3; ++k) {
        const float d = b[k] - a[k];
        if (std::abs(d) < 1e-6f) {
            if (a[k] < box.min[k] || a[k] > box.max[k]) return false;
            continue;
        }
        float lo = (box.min[k] - a[k]) / d, hi = (box.max[k] - a[k]) / d;
        if (lo > hi) std::swap(lo, hi);
        t0 = std::max(t0, lo);
        t1 = std::min(t1, hi);
        if (t0 > t1) return false;
    }
    return true;
}

// On a fighter, a board piece or a weapon, or under one.
bool PartOfAThing(const engine::SceneObject& o) {
    for (const engine::SceneObject* p = &o; p; p = p->Parent())
        if (p->GetComponent<game::BaseFighter>() || p->GetComponent<game::BaseMergeable>() ||
            p->GetComponent<game::BaseWeapon>())
            return true;
    return false;
}

class BattleViewTest : public BoardTest {
public:
    ~BattleViewTest() override { game::StaticSettings::state = game::GameState::merge; }

    // The level's scenery as drawn now: every shown mesh under the level that is not part of a
    // fighter, a board piece or a weapon, as the box of its eight corners.
    std::vector<std::pair<std::string, Box>> Scenery() {
        std::vector<engine::MeshRenderer*> meshes;
        world.Find("Level")->GetComponentsInChildren(meshes);
        std::vector<std::pair<std::string, Box>> out;
        for (engine::MeshRenderer* m : meshes) {
            engine::SceneObject& o = m->object();
            if (!m->IsActiveAndEnabled() || PartOfAThing(o)) continue;
            const engine::Matrix4 toWorld = o.transform().LocalToWorld();
            Box box{Vector3(1e9f), Vector3(-1e9f)};
            for (int c = 0; c < 8; ++c) {
                const Vector3 corner = m->meshOffset + m->meshSize * Vector3(c & 1 ? 0.5f : -0.5f, c & 2 ? 0.5f : -0.5f,
                                                                             c & 4 ? 0.5f : -0.5f);
                const Vector3 w = Vector3(toWorld * engine::Vector4(corner, 1));
                box.min = glm::min(box.min, w);
                box.max = glm::max(box.max, w);
            }
            out.emplace_back(o.Name(), box);
        }
        return out;
    }

    // Level 20's enemies against the army of the save, watched every tenth of a second from
    // the battle camera's arrival to the result.
    void Watch(std::string save) {
        save.replace(save.find("\"level\": 0"), 10, "\"level\": 20");
        Boot(save);
        Tap(ScreenOf("Level/StartButton"));
        int checked = 0;
        for (int frame = 0; frame < 90 * 60 && !deps->gm->GameEnded(); ++frame) {
            Step();
            if (frame < 90 || frame % 6 != 0) continue;
            const auto scenery = Scenery();
            engine::Camera* cam = world.MainCamera();
            const Vector3 eye = cam->transform().Position();
            for (const auto* side : {&deps->players, &deps->enemies})
                for (const auto& ref : *side) {
                    game::BaseFighter* f = ref.get();
                    if (!f || f->state() == game::FighterState::dead) continue;
                    const Vector3 chest = f->transform().Position() + Vector3(0, 0.7f, 0);
                    const Vector3 v = cam->WorldToViewportPoint(chest);
                    EXPECT_TRUE(v.x > 0 && v.x < 1 && v.y > 0 && v.y < 1 && v.z > 0)
                        << f->object().Name() << " out of view at frame " << frame;
                    for (const auto& [name, box] : scenery)
                        EXPECT_FALSE(Crosses(eye, chest, box))
                            << f->object().Name() << " behind " << name << " at frame " << frame << ", x "
                            << chest.x << " z " << chest.z;
                    ++checked;
                }
            if (HasFailure()) return;
        }
        EXPECT_TRUE(deps->gm->GameEnded());
        EXPECT_GT(checked, 0);
    }
};

TEST_F(BattleViewTest, TheLargestArmysFightIsInViewAndHiddenByNoScenery) {
    // Nine level-3 units of every kind: the largest army the content allows.
    Watch(SaveText(1000, 0, {{1, 0, 3, 0}, {1, 1, 3, 1}, {1, 3, 3, 2}, {1, 4, 3, 3}, {1, 0, 3, 4}, {1, 1, 3, 5},
                             {1, 3, 3, 6}, {1, 4, 3, 7}, {1, 0, 3, 8}}));
}

TEST_F(BattleViewTest, ASmallArmysFightIsInViewAndHiddenByNoScenery) {
    Watch(SaveText(1000, 0, {{1, 0, 0, 0}, {1, 1, 1, 4}}));
}

}  // namespace
}  // namespace board_test
