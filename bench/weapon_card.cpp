// A carried weapon card's frame over a crowd: its price check, one ray from the card into the
// fighters' layer, the outline of each of 55 living player fighters (five groups of 11), and
// placing the card at the pointer. The card is moved between two fighters of different groups
// every iteration, so the lit group changes each time and the outlines really are written.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "CountedAllocations.h"
#include "content/battle/Balance.h"
#include "engine/Camera.h"
#include "engine/Material.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/OutlineSetter.h"
#include "game/battle/PlayerFighter.h"
#include "game/battle/WeaponPanel.h"
#include "game/battle/WeaponPanelCoverController.h"
#include "game/board/WeaponMergeable.h"
#include "game/core/BattleUnitSettings.h"
#include "game/core/Deps.h"
#include "game/core/GameSettings.h"

namespace {

// The raw pointers lead to objects living in world, which is declared first and so destroyed last,
// after deps and the vector.
struct CardScene {
    engine::World world;
    std::shared_ptr<game::Deps> deps = std::make_shared<game::Deps>();
    game::WeaponPanel* card = nullptr;
    std::vector<game::PlayerFighter*> fighters;
    engine::Camera* cam = nullptr;

    CardScene() {
        deps->settings = std::make_shared<game::GameSettings>();
        engine::SceneObject& camObj = world.CreateObject("Main Camera");
        cam = &camObj.AddComponent<engine::Camera>();
        camObj.transform().SetPosition({0, 12, -10});
        camObj.transform().LookAt({0, 0, 0});
        engine::SceneObject& canvas = world.CreateObject("UI");
        canvas.AddComponent<engine::Canvas>();

        auto unit = content::UnitSettingsFor(game::UnitType::viking);
        for (int g = 0; g < 5; ++g) {
            // The eleven fighters of a row share this one list. It is filled completely before the
            // loop further down calls Init, so no fighter is initialised with a half-filled group.
            auto group = std::make_shared<game::FighterList>();
            for (int i = 0; i < 11; ++i) {
                engine::SceneObject& o = world.CreateObject("Player");
                o.SetLayer(8);
                // Rows run along x from -4 to 4 in steps of 0.8, and the five groups lie 1.2 apart
                // in z, from -2 to 2.8.
                o.transform().SetPosition({float(i) * 0.8f - 4, 0.5f, float(g) * 1.2f - 2});
                // The batch lasts until the end of this pass of the loop, so it covers adding the
                // components and setting the pointers between them, and has ended when Init runs.
                engine::World::Batch batch(world);
                o.AddComponent<engine::BoxCollider>().SetTrigger(true);
                auto& rend = o.AddComponent<engine::MeshRenderer>();
                rend.SetSharedMaterial(engine::MakeMaterial("Body", {1, 1, 1, 1}));
                auto& outline = o.AddComponent<game::OutlineSetter>();
                outline.rend = &rend;
                outline.color = {0, 1, 1, 1};
                auto& f = o.AddComponent<game::PlayerFighter>();
                f.outline = &outline;
                f.meleeSettings = content::WeaponSettingsFor(game::WeaponType::melee, 0);
                group->push_back(&f);
                fighters.push_back(&f);
            }
            for (auto& f : *group) f->Init(deps, group, unit);
        }

        engine::SceneObject& piece = world.CreateObject("Piece sword 0");
        engine::SceneObject& c = world.CreateObject("Card 0", &canvas);
        {
            engine::World::Batch batch(world);
            auto& m = piece.AddComponent<game::WeaponMergeable>();
            m.SetSettings(content::WeaponSettingsFor(game::WeaponType::sword, 0));
            c.AddComponent<engine::RectTransform>().sizeDelta = {190, 250};
            auto& cover = c.AddComponent<engine::Image>();
            auto& coverCtl = c.AddComponent<game::WeaponPanelCoverController>();
            coverCtl.coverImage = &cover;
            card = &c.AddComponent<game::WeaponPanel>();
            card->deps = deps;
            card->cardCover = &coverCtl;
            card->Init(&m, &canvas.transform(), cam, nullptr);
        }
        // Set by hand, because no pointer press picks the card up here.
        card->movingCard = true;
        world.Step(1.0f / 60);  // first frames and one physics step: colliders in place
    }
    // The pointer under which the card lies over a fighter.
    engine::Vector2 Over(const game::PlayerFighter& f) {
        // Undoes the card's vertical offset: the result plus cardOffset.y times the screen height
        // is the fighter's screen point again. An offset of 0.1 on a screen 960 high would take 96
        // off y.
        engine::Vector3 s = cam->WorldToScreenPoint(f.transform().Position());
        return {s.x, s.y - card->settings().cardOffset.y * world.ScreenSize().y};
    }
};

void BM_CarriedCardFrame55(benchmark::State& state) {
    CardScene s;
    // Index 5 is the sixth fighter of group 0 and 27 = 2 * 11 + 5 the sixth of group 2, so both
    // stand at x = 0, at z = -2 and 0.4. Both points are computed once, as nothing below steps the
    // world.
    const engine::Vector2 a = s.Over(*s.fighters[5]), b = s.Over(*s.fighters[27]);
    bool flip = false;
    // The warm-up goes b, a, b, a and leaves flip false, so the first timed frame uses b and
    // already differs from the last warm one.
    for (int warm = 0; warm < 4; ++warm, flip = !flip) {
        s.card->mousePos = flip ? a : b;
        s.card->OnFrame();
    }
    const long long before = gAllocs.load();
    int lit = 0;
    for (auto _ : state) {
        s.card->mousePos = flip ? a : b;
        flip = !flip;
        s.card->OnFrame();
        // Adds 1 for a frame that found a fighter. The hit counter is the share of such frames, so
        // a value below 1 means the card missed in some of them.
        lit += s.card->isOnFighter;
    }
    state.counters["allocs/iter"] = double(gAllocs.load() - before) / double(state.iterations());
    state.counters["hit"] = double(lit) / double(state.iterations());
}
BENCHMARK(BM_CarriedCardFrame55);

}  // namespace

BENCHMARK_MAIN();
