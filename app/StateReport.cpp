/*
 * Builds the JSON text that describes a run at one moment, for the state file and for shorter
 * summaries of the HUD and the battle. StateSummary fetches the run's Deps, has a helper build
 * each larger section and sets the keys in a fixed order, which ordered_json keeps in the output.
 * Where an object is absent, the helpers give null, an empty list or "?", or leave the entry out,
 * so a scene that lacks some of the game's parts still yields a report.
 */
#include "app/StateReport.h"

#include <cmath>
#include <memory>

#include <nlohmann/json.hpp>

#include "content/GameAssets.h"
#include "engine/World.h"
#include "game/analytics/AttributionSdk.h"
#include "game/analytics/SocialNetworkSdk.h"
#include "game/battle/BaseFighter.h"
#include "game/battle/BaseWeapon.h"
#include "engine/Material.h"
#include "engine/Transform.h"
#include "game/battle/FormationController.h"
#include "game/battle/WeaponCards.h"
#include "game/battle/WeaponPanel.h"
#include "game/board/BaseMergeable.h"
#include "game/board/CellController.h"
#include "game/board/FieldController.h"
#include "game/board/PortalController.h"
#include "game/board/WeaponMergeable.h"
#include "game/core/Deps.h"
#include "game/core/Enums.h"
#include "game/core/BattleUnitSettings.h"
#include "game/core/GameManager.h"
#include "game/core/SaveFile.h"
#include "game/core/StaticSettings.h"
#include "game/core/WeaponSettings.h"
#include "game/presentation/CameraController.h"
#include "game/presentation/UIMenusController.h"
#include "game/presentation/BattleHUDController.h"
#include "game/presentation/HUDController.h"
#include "game/presentation/MergeHUDController.h"
#include "game/presentation/PlayerBattleEnergyUI.h"
#include "game/presentation/PlayerEnergyTextController.h"
#include "game/presentation/PlayerMergeEnergyUIController.h"
#include "game/presentation/PlayerPortalEnergyIndicator.h"
#include "game/presentation/PlayerPortalTextWarningsController.h"
#include "game/presentation/PlayerPortalUIController.h"
#include "game/presentation/UIController.h"

namespace app {

namespace {

using Json = nlohmann::ordered_json;

// Each cell of one field in authored order: null, or the piece standing in it.
Json FieldCells(const game::Deps* deps, game::MergeableType kind) {
    Json cells = Json::array();
    game::FieldController* f = deps ? deps->fields.Find(kind) : nullptr;
    // An absent field gives an empty list, while an empty cell gives a null entry, so positions in
    // the list match the field's cell indices.
    if (!f) return cells;
    for (auto& c : f->cells) {
        game::BaseMergeable* m = c ? c->mergeable() : nullptr;
        if (!m) {
            cells.push_back(nullptr);
            continue;
        }
        // The subtype is a bare number whose meaning depends on the piece's kind, so the kind must
        // choose the enum before the name is looked up.
        const char* type = m->type() == game::MergeableType::unit
                               ? game::Name(static_cast<game::UnitType>(m->mergeSubType()))
                               : game::Name(static_cast<game::WeaponType>(m->mergeSubType()));
        cells.push_back({{"kind", game::Name(m->type())}, {"type", type}, {"level", m->level()}});
    }
    return cells;
}

// Accepts null deps and still sets the same keys: the two fields become empty lists and
// unitsSpawned becomes null.
Json Board(const game::Deps* deps) {
    Json board = Json::object();
    board["unitField"] = FieldCells(deps, game::MergeableType::unit);
    board["weaponField"] = FieldCells(deps, game::MergeableType::weapon);
    game::PortalController* portal = deps ? deps->portal.get() : nullptr;
    board["unitsSpawned"] = portal ? Json(portal->unitsSpawned()) : Json(nullptr);
    return board;
}

// Lists the fighters of one side in list order. References that no longer lead to a fighter are
// skipped, so the result can be shorter than the count StateSummary reports for the same side.
Json Fighters(const game::FighterList& side) {
    Json list = Json::array();
    for (const auto& ref : side) {
        const game::BaseFighter* f = ref.get();
        if (!f) continue;
        const game::BaseWeapon* w = f->currentWeapon().get();
        const float h = f->health();
        const engine::Vector3 p = f->transform().Position();
        // Whole health is written as an integer and other values as they are: 100.0 gives 100,
        // 37.5 stays 37.5. A weapon of "?" stands both for no weapon and for one without settings.
        list.push_back({{"kind", f->settings() ? game::Name(f->settings()->type) : "?"},
                        {"state", game::Name(f->state())},
                        {"health", std::floor(h) == h ? Json(static_cast<int64_t>(h)) : Json(h)},
                        {"weapon", w && w->settings() ? game::Name(w->settings()->type) : "?"},
                        {"position", {p.x, p.y, p.z}}});
    }
    return list;
}

// The app events sent in this run, in order, and the attribution starts.
Json Analytics() {
    Json events = Json::array();
    for (const auto& e : game::SocialNetworkSdk::SentEvents()) {
        // Made an object explicitly, so that an event without parameters shows {} rather than the
        // null of a default Json.
        Json params = Json::object();
        for (const auto& [key, value] : e.params) params[key] = value;
        events.push_back({{"event", e.name}, {"params", std::move(params)}});
    }
    return {{"events", std::move(events)}, {"attributionStarts", game::AttributionSdk::StartCount()}};
}

// The weapon cards in the order they were made: kind, level, price, place in the strip
// (the place it left while carried) and whether it is in the strip, carried or put away.
Json Cards(engine::World& world) {
    Json list = Json::array();
    const auto* strip = world.FindComponentOfType<game::WeaponCards>(true);
    if (!strip) return list;
    for (const auto& ref : strip->MadeCards()) {
        const game::WeaponPanel* card = ref.get();
        const game::WeaponMergeable* piece = card ? card->mergeable.get() : nullptr;
        // A card whose piece is gone has no kind or level to report and is left out.
        if (!piece) continue;
        const bool active = card->object().ActiveInHierarchy();
        // Being inactive is tested before being carried, so a hidden card reads "inactive" even
        // while movingCard is set. A piece without settings reports price 0.
        list.push_back({{"type", game::Name(piece->weaponType)},
                        {"level", piece->level()},
                        {"price", piece->settings() ? piece->settings()->price : 0},
                        {"index", card->movingCard ? card->siblingIndex : card->object().SiblingIndex()},
                        {"state", !active ? "inactive" : card->movingCard ? "carried" : "strip"}});
    }
    return list;
}

// The layout tool's copies, when its scene runs: each one's position and colour.
Json FormationCopies(engine::World& world) {
    const auto* tool = world.FindComponentOfType<game::FormationController>(true);
    // Null means there is no tool, an empty list a tool without copies; StateSummary relies on the
    // difference to leave the "formation" key out.
    if (!tool) return nullptr;
    Json list = Json::array();
    for (const auto& ref : tool->Copies()) {
        const engine::SceneObject* copy = ref.get();
        if (!copy) continue;
        const engine::Vector3 p = copy->transform().Position();
        const auto* rend = copy->GetComponentInChildren<engine::MeshRenderer>(true);
        // A copy without a renderer or a shared material reports opaque white.
        const engine::Color c = rend && rend->SharedMaterial() ? rend->SharedMaterial()->color() : engine::Color(1, 1, 1, 1);
        list.push_back({{"position", {p.x, p.y, p.z}}, {"color", {c.r, c.g, c.b, c.a}}});
    }
    return list;
}

// The number a display's label shows now; null before its first count.
Json Shown(const game::EnergyIndicator* display) {
    // A null display is accepted too, so Hud can pass on whatever its lookups found.
    const game::PlayerEnergyTextController* t = display ? display->energyText.get() : nullptr;
    return t && t->HasShown() ? Json(t->LastValue()) : Json(nullptr);
}

// Follows the chain from the UI controller down to each display, testing every link. A missing
// link turns the numbers below it into null and leaves the warnings empty, but the keys stay.
// Needs a real Deps, which StateSummary checks for first.
Json Hud(const game::Deps& deps) {
    Json hud = Json::object();
    game::UIController* ui = deps.uiController.get();
    game::HUDController* h = ui ? ui->HUD.get() : nullptr;
    game::MergeHUDController* merge = h ? h->MergeHUD() : nullptr;
    game::BattleHUDController* battle = h ? h->BattleHUD() : nullptr;
    hud["energy"] = Shown(merge ? merge->PlayerEnergy() : nullptr);
    hud["fightEnergy"] = Shown(battle ? battle->PlayerEnergy() : nullptr);
    game::PlayerPortalUIController* portal = ui ? ui->PortalUI.get() : nullptr;
    game::PlayerPortalEnergyIndicator* price = portal ? portal->energyIndicator.get() : nullptr;
    // The price counts only while its indicator is switched on; otherwise the label's last number
    // would be reported as if still shown.
    hud["price"] = price && price->object().ActiveSelf() ? Shown(price) : Json(nullptr);
    game::PlayerPortalTextWarningsController* w = portal ? portal->textWarnings.get() : nullptr;
    Json warnings = Json::array();
    // The two warnings are tested separately, so both can be listed, always in this order.
    if (w && w->notEnoughSpaceText && w->notEnoughSpaceText->ActiveSelf()) warnings.push_back("notEnoughSpace");
    if (w && w->notEnoughEnergyText && w->notEnoughEnergyText->ActiveSelf()) warnings.push_back("notEnoughEnergy");
    hud["warnings"] = warnings;
    return hud;
}

Json Battle(const game::Deps& deps) {
    Json battle = Json::object();
    battle["players"] = Fighters(deps.players);
    battle["enemies"] = Fighters(deps.enemies);
    return battle;
}

// The progress as the game holds it: the save's own text without the keys kept only for
// the format.
Json Progress(const game::SaveFile& save) {
    // Parsing the save's text back, rather than reading its fields one by one, makes the report
    // follow whatever ToJSONText writes. Erasing a key that is absent does nothing.
    Json progress = Json::parse(save.ToJSONText());
    progress.erase("name");
    progress.erase("hideFlags");
    return progress;
}

}  // namespace

// The same content as the "hud" section of StateSummary, but on one line without indentation.
std::string HudSummary(const game::Deps& deps) { return Hud(deps).dump(); }

std::string BattleSummary(const game::Deps& deps) { return Battle(deps).dump(); }

// Gathers the whole report; `frames` is the caller's count and is passed through unchecked.
// Without deps the counts are 0, the board is empty and the other sections that need deps are
// null, while the scene loads, state, analytics and cards are still read.
std::string StateSummary(engine::World& world, int64_t frames) {
    std::shared_ptr<game::Deps> deps = content::RunDeps();
    Json j;
    j["frames"] = frames;
    j["sceneLoads"] = world.SceneLoadCount();
    j["save"] = deps && deps->save ? Progress(*deps->save) : Json(nullptr);
    j["state"] = game::Name(game::StaticSettings::state);
    // These are the raw list lengths, including references that Fighters skips.
    j["players"] = deps ? deps->players.size() : 0;
    j["enemies"] = deps ? deps->enemies.size() : 0;
    game::GameManager* gm = deps ? deps->gm.get() : nullptr;
    j["killedThisRound"] = deps ? deps->killedThisRound : 0;
    // Stays null until the game has ended, so an unfinished round is not mistaken for a lost one.
    j["result"] = gm && gm->GameEnded() ? Json(gm->LevelWon() ? "won" : "lost") : Json(nullptr);
    game::CameraController* cc = deps ? deps->camController.get() : nullptr;
    j["camera"] = cc ? Json(game::CameraController::ModeName(cc->CurrentMode())) : Json(nullptr);
    game::UIMenusController* menus = deps ? game::MenusPanel(*deps) : nullptr;
    const char* menu = menus ? menus->ShownMenu() : "";
    // An empty name means no menu is shown and becomes null. The first character is read directly,
    // so ShownMenu must not return a null pointer.
    j["menu"] = *menu ? Json(menu) : Json(nullptr);
    j["board"] = Board(deps.get());
    j["battle"] = deps ? Battle(*deps) : Json(nullptr);
    j["analytics"] = Analytics();
    j["fightEnergy"] = deps ? Json(deps->fightEnergyAmount) : Json(nullptr);
    j["cards"] = Cards(world);
    // The only key that may be absent: it is set just when the layout tool is found.
    if (Json copies = FormationCopies(world); !copies.is_null()) j["formation"] = std::move(copies);
    j["hud"] = deps ? Hud(*deps) : Json(nullptr);
    return j.dump(2) + "\n";
}

}  // namespace app
