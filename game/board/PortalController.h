#pragma once
// The player's portal: sells random level-0 pieces for energy and throws them onto free
// cells, produces every piece on the board (purchases, merge results, the restored board),
// keeps a stock of the pieces it made for reuse, and saves and restores the board.
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/SceneObject.h"
#include "game/core/Enums.h"
#include "game/core/IPointerUp.h"
#include "game/battle/LevelController.h"

namespace game {

class Deps;
class BaseMergeable;
class CellController;
struct FieldSaveData;

class PortalController : public engine::Component, public IPointerUp {
public:
    std::shared_ptr<Deps> deps;

    // Every piece made in this scene, by kind and type value, in creation order; a piece
    // is free for reuse while it is inactive.
    std::map<MergeableType, std::map<int, std::vector<engine::Ref<BaseMergeable>>>> objectPool;
    // Scratch list of free cells.
    std::vector<CellController*> emptyCells;
    // Types buyable now, per kind, one entry per chain; a kind is a key only with entries.
    std::map<MergeableType, std::vector<int>> canBuy;

    int unitsSpawned() const { return unitsSpawned_; }

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnPointerUp() override;

    void GetNewObject(int _level, CellController* cell, int subType, bool fly);
    void SavePositions();
    int LastLevel(MergeableType type) const;

private:
    const LevelController::PlayerPortalSettings* portalSettings() const;
    // Puts a piece on the board for each saved row that names a free cell and an existing
    // piece; the save keeps only those rows.
    void LoadPositions();
    // True when the row became a piece.
    bool LoadPiece(const FieldSaveData& row);
    void GetEmptyCells();
    // The portal UI's price or warning for the board and energy as they stand.
    void UpdatePortalIndication();
    std::pair<CellController*, int> TrySpawn();
    void UpdateCanBuy();
    BaseMergeable* CreateNewObject(const engine::TemplateRef& piece, CellController* cell, int type);
    // The template of a level of the first chain of that kind and type, or null.
    engine::TemplateRef FindTemplate(MergeableType kind, int subType, int _level) const;

    int unitsSpawned_ = 0;
};

}  // namespace game
