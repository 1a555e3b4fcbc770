/*
 * Produces the board's pieces and keeps the save rows in line with the cells. Buying, merging and
 * restoring a saved board all go through GetNewObject, which reuses or creates a piece, seats it,
 * and refreshes emptyCells, canBuy and the displays. TrySpawn picks from those two collections and
 * takes the payment, so they must be current when it runs. SavePositions rebuilds the rows from
 * the cells, so it has to come after the seating is finished.
 */
#include "game/board/PortalController.h"

#include "engine/Assert.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "game/board/BaseMergeable.h"
#include "game/board/CellController.h"
#include "game/board/FieldController.h"
#include "game/core/AudioFiles.h"
#include "game/core/Deps.h"
#include "game/core/MergeList.h"
#include "game/core/SaveFile.h"
#include "game/core/SpawnEnergyPrices.h"
#include "game/core/StaticSettings.h"
#include "game/presentation/HUDController.h"
#include "game/presentation/MergeHUDController.h"
#include "game/presentation/PlayerMergeEnergyUIController.h"
#include "game/presentation/PlayerPortalParticlesSpawner.h"
#include "game/presentation/PlayerPortalUIController.h"
#include "game/presentation/UIController.h"

namespace game {

void PortalController::OnCreate() {
    // Pieces and cells reach the portal through Deps; until this is set, CanMerge answers false
    // for every pair.
    if (deps) deps->portal = this;
}

const LevelController::PlayerPortalSettings* PortalController::portalSettings() const {
    LevelController* level = deps ? deps->level.get() : nullptr;
    return level ? &level->playerPortalSettings : nullptr;
}

void PortalController::OnFirstFrame() {
    if (!ENGINE_VERIFY(deps, "portal without Deps")) return;
    if (const auto* ps = portalSettings()) deps->pointerUp.Add(ps->col.get(), this);
    for (const auto& chain : deps->mergeData)
        if (chain) objectPool[chain->type][chain->GetSubType()];  // an existing list stays as it is
    LoadPositions();
}

engine::TemplateRef PortalController::FindTemplate(MergeableType kind, int subType, int _level) const {
    for (const auto& chain : deps->mergeData) {
        if (!chain || chain->type != kind || chain->GetSubType() != subType) continue;
        // Only the first chain of a kind and type counts, as for production.
        if (_level < 0 || _level >= static_cast<int>(chain->mergeLevels.size())) return nullptr;
        return chain->mergeLevels[static_cast<size_t>(_level)];
    }
    return nullptr;
}

void PortalController::LoadPositions() {
    if (deps->save) {
        // A copy: producing pieces never rewrites the rows, but keep the walk independent.
        const std::vector<FieldSaveData> rows = deps->save->fieldData;
        // Only the rows that became pieces stay: a skipped row is not on the board, so no later
        // write may carry it.
        std::vector<FieldSaveData> kept;
        for (const auto& row : rows)
            if (LoadPiece(row)) kept.push_back(row);
        deps->save->fieldData = std::move(kept);
    }
    // Needed even after restoring, because GetNewObject refreshes these only when a piece was
    // made, and an empty board makes none.
    GetEmptyCells();
    UpdateCanBuy();
    UpdatePortalIndication();
}

bool PortalController::LoadPiece(const FieldSaveData& row) {
    FieldController* field = deps->fields.Find(row.type);
    if (!field) return false;
    if (row.cell < 0 || row.cell >= static_cast<int>(field->cells.size())) return false;
    CellController* cell = field->cells[static_cast<size_t>(row.cell)].get();
    // A second row for a filled cell (only a damaged file holds one) would stack an untracked
    // piece on it.
    if (!cell || cell->occupied()) return false;
    // Checked up front because GetNewObject raises unitsSpawned_ before it looks for a template; a
    // bad row would otherwise count as a produced unit.
    if (!FindTemplate(row.type, row.subType, row.level)) return false;
    GetNewObject(row.level, cell, row.subType, false);
    // Creation can still fail after the check, so the cell itself tells whether the row became a
    // piece.
    return cell->occupied();
}

void PortalController::OnPointerUp() {
    if (StaticSettings::state == GameState::fight) return;
    // Releasing a dragged piece over the portal must not buy another one.
    if (deps->takenObject) return;
    GetEmptyCells();
    // A returned cell means the price has already been paid.
    auto [cell, type] = TrySpawn();
    if (!cell) return;
    if (const auto* ps = portalSettings())
        if (PlayerPortalParticlesSpawner* spawner = ps->particlesSpawner.get()) spawner->Spawn();
    GetNewObject(0, cell, type, true);
    // Saving comes last so that the new piece, the reduced energy and the raised price level are
    // written together.
    SavePositions();
}

void PortalController::GetEmptyCells() {
    emptyCells.clear();
    for (const auto& [kind, field] : deps->fields) {
        if (!field) continue;
        auto free = field->GetEmptyCells();
        emptyCells.insert(emptyCells.end(), free.begin(), free.end());
    }
}

std::pair<CellController*, int> PortalController::TrySpawn() {
    if (emptyCells.empty() || canBuy.empty()) return {nullptr, 0};
    // After this, each remaining cell has a kind listed in canBuy with at least one subtype, so
    // the second pick below has something to choose from.
    std::erase_if(emptyCells, [this](CellController* c) { return canBuy.count(c->type) == 0; });
    if (emptyCells.empty()) return {nullptr, 0};
    // Cell first, then type.
    CellController* cell = emptyCells[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(emptyCells.size())))];
    const std::vector<int>& types = canBuy[cell->type];
    int type = types[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(types.size())))];
    SaveFile& save = *deps->save;
    // Charged before priceLevel moves on, so the raised level applies to the next purchase. With 5
    // prices, the level stops at 4.
    save.energy = save.energy - deps->prices->GetPrice(*deps);
    // The last price repeats once reached.
    if (save.priceLevel + 1 < deps->prices->GetLength()) save.priceLevel += 1;
    return {cell, type};
}

void PortalController::GetNewObject(int _level, CellController* cell, int subType, bool fly) {
    if (!cell) return;
    MergeableType kind = cell->type;
    // Counts bought, merged and restored units alike; UpdateCanBuy and the start control both
    // depend on it.
    if (kind == MergeableType::unit) ++unitsSpawned_;

    BaseMergeable* piece = nullptr;
    // An inactive piece is one that Disable took off the board. It keeps its old level, which must
    // match because each level has its own template.
    for (auto& p : objectPool[kind][subType])
        if (p && !p->object().ActiveSelf() && p->level() == _level) {
            piece = p.get();
            piece->object().SetActive(true);
            break;
        }
    if (!piece) {
        engine::TemplateRef t = FindTemplate(kind, subType, _level);
        if (t) piece = CreateNewObject(t, cell, subType);
    }
    if (!piece) {
        engine::Log::Error("No piece template of kind " + std::to_string(static_cast<int>(kind)) + ", type " +
                           std::to_string(subType) + ", level " + std::to_string(_level));
        return;
    }

    // SetData has to come before SetCell, which clears takenObject through the piece's Deps; a
    // newly created piece has none until now.
    piece->SetData(_level, subType, deps);
    // The piece holds its cell from now on, also while it is still flying.
    piece->SetCell(cell);
    const auto* ps = portalSettings();
    engine::Transform* throwPoint = ps ? ps->throwPoint.get() : nullptr;
    if (throwPoint) piece->transform().SetRotation(throwPoint->Rotation());
    // Without a throw point even a bought piece simply appears in its cell.
    if (fly && throwPoint) {
        if (deps->audio) StaticSettings::PlayAudio(transform(), *deps, deps->audio->spawn);
        piece->transform().SetPosition(throwPoint->Position());
        // SetCell has already aimed targetPos at the cell, so the glide holds the piece there once
        // the throw is over.
        piece->FlyToPoint(*throwPoint, cell->transform());
    } else {
        piece->transform().SetPosition(cell->transform().Position());
        // Passing false skips the smoke puff but still spawns the star badge.
        piece->OnThrowEnd(false);
    }

    // Order matters: the cell was filled and the unit counted above, and the indication reads both
    // refreshed collections.
    GetEmptyCells();
    UpdateCanBuy();
    UpdatePortalIndication();
    if (UIController* ui = deps->uiController.get())
        if (HUDController* hud = ui->HUD.get())
            if (MergeHUDController* merge = hud->MergeHUD())
                if (PlayerMergeEnergyUIController* energy = merge->PlayerEnergy(); energy && deps->save)
                    energy->SetCurrentEnergy(deps->save->energy);
}

void PortalController::UpdatePortalIndication() {
    if (UIController* ui = deps->uiController.get())
        if (PlayerPortalUIController* portalUI = ui->PortalUI.get())
            portalUI->SetPortalIndication(!emptyCells.empty(), !canBuy.empty(), deps->prices->GetPrice(*deps));
}

BaseMergeable* PortalController::CreateNewObject(const engine::TemplateRef& piece, CellController* cell, int type) {
    engine::SceneObject& obj =
        world().Instantiate(piece, cell->transform().Position(), engine::math::Identity(), nullptr);
    BaseMergeable* m = obj.GetComponent<BaseMergeable>();
    if (!m) {
        engine::Log::Error("Piece template " + piece->name + " has no BaseMergeable");
        return nullptr;
    }
    // The list holds pieces in use as well as idle ones; the active flag tells them apart in
    // GetNewObject.
    objectPool[cell->type][type].emplace_back(m);
    return m;
}

void PortalController::UpdateCanBuy() {
    // A kind that cannot be bought must have no entry at all, since TrySpawn tests for the key and
    // not for an empty list.
    canBuy.clear();
    for (const auto& chain : deps->mergeData) {
        if (!chain) continue;
        // Weapons open with the third unit piece produced in the scene.
        if (chain->type == MergeableType::weapon && unitsSpawned_ <= 2) continue;
        // One price applies to all chains, so too little energy leaves canBuy empty.
        if (!deps->save || deps->save->energy < deps->prices->GetPrice(*deps)) continue;
        canBuy[chain->type].push_back(chain->GetSubType());
    }
}

void PortalController::SavePositions() {
    if (!deps->save) return;
    SaveFile& save = *deps->save;
    save.fieldData.clear();
    for (const auto& [kind, field] : deps->fields) {
        if (!field) continue;
        for (size_t i = 0; i < field->cells.size(); ++i) {
            CellController* c = field->cells[i].get();
            if (!c || !c->occupied()) continue;
            auto [subType, lvl] = c->GetMergeableData();
            if (subType == -1 || lvl == -1) continue;
            // The index in the field's list is what LoadPiece uses to find the cell again, so
            // reordering a field's cells moves the pieces of existing saves.
            save.fieldData.push_back(FieldSaveData{kind, subType, lvl, static_cast<int32_t>(i), true});
        }
    }
    save.SaveToDefaultPath();
}

int PortalController::LastLevel(MergeableType type) const {
    for (const auto& chain : deps->mergeData)
        if (chain && chain->type == type) return static_cast<int>(chain->mergeLevels.size()) - 1;
    // With -1 the test in CanMerge fails even for level 0, as -1 >= 1 is false.
    return -1;
}

}  // namespace game
