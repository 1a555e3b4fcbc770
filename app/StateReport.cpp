#include "app/StateReport.h"

#include <memory>

#include <nlohmann/json.hpp>

#include "content/GameAssets.h"
#include "engine/World.h"
#include "game/board/BaseMergeable.h"
#include "game/board/CellController.h"
#include "game/board/FieldController.h"
#include "game/board/PortalController.h"
#include "game/core/Deps.h"
#include "game/core/Enums.h"
#include "game/core/GameManager.h"
#include "game/core/SaveFile.h"
#include "game/core/StaticSettings.h"

namespace app {

namespace {

using Json = nlohmann::ordered_json;

// Each cell of one field in authored order: null, or the piece standing in it.
Json FieldCells(const game::Deps* deps, game::MergeableType kind) {
    Json cells = Json::array();
    game::FieldController* f = deps ? deps->fields.Find(kind) : nullptr;
    if (!f) return cells;
    for (auto& c : f->cells) {
        game::BaseMergeable* m = c ? c->mergeable() : nullptr;
        if (!m) {
            cells.push_back(nullptr);
            continue;
        }
        const char* type = m->type() == game::MergeableType::unit
                               ? game::Name(static_cast<game::UnitType>(m->mergeSubType()))
                               : game::Name(static_cast<game::WeaponType>(m->mergeSubType()));
        cells.push_back({{"kind", game::Name(m->type())}, {"type", type}, {"level", m->level()}});
    }
    return cells;
}

Json Board(const game::Deps* deps) {
    Json board = Json::object();
    board["unitField"] = FieldCells(deps, game::MergeableType::unit);
    board["weaponField"] = FieldCells(deps, game::MergeableType::weapon);
    game::PortalController* portal = deps ? deps->portal.get() : nullptr;
    board["unitsSpawned"] = portal ? Json(portal->unitsSpawned()) : Json(nullptr);
    return board;
}

}  // namespace

Json StateSummary(engine::World& world, int64_t frames) {
    std::shared_ptr<game::Deps> deps = content::RunDeps();
    Json j;
    j["frames"] = frames;
    j["sceneLoads"] = world.SceneLoadCount();
    Json save = nullptr;
    if (deps && deps->save) {
        save = Json::object();
        deps->save->WriteProgress(save);
    }
    j["save"] = save;
    j["state"] = game::Name(game::StaticSettings::state);
    j["players"] = deps ? deps->players.size() : 0;
    j["enemies"] = deps ? deps->enemies.size() : 0;
    game::GameManager* gm = deps ? deps->gm.get() : nullptr;
    j["result"] = gm && gm->GameEnded() ? Json(gm->LevelWon() ? "win" : "lose") : Json(nullptr);
    j["board"] = Board(deps.get());
    return j;
}

}  // namespace app
