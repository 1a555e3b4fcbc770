#include "game/core/GameManager.h"

#include "engine/Log.h"
#include "engine/World.h"
#include "game/analytics/AnalyticsController.h"
#include "game/core/DebugSettings.h"
#include "game/core/Deps.h"
#include "game/battle/LevelController.h"
#include "game/core/LevelEnergyData.h"
#include "game/core/SaveFile.h"
#include "game/core/StaticSettings.h"

namespace game {

void GameManager::OnCreate() {
    if (!deps) {
        engine::Log::Error("GameManager has no Deps");
        return;
    }
    Deps& d = *deps;
    d.Clear();
    d.gm = this;
    if (!d.save) d.save = std::make_shared<SaveFile>();
    if (d.debugSettings) d.debugSettings->AddEnergyAtStart();
    StaticSettings::state = GameState::merge;

    if (levelTemplate) {
        // No parent: the level stands at the template's own pose.
        engine::SceneObject& levelObject = world().Instantiate(levelTemplate);
        LevelController* level = levelObject.GetComponent<LevelController>();
        d.level = level;
        if (level)
            level->Init(deps);
        else
            engine::Log::Error("Level template " + levelTemplate->name + " has no LevelController");
    }
    d.onFighterKilled.Add(this, &GameManager::FighterKilled);
}

void GameManager::OnFirstFrame() {
    if (AnalyticsController::instance) AnalyticsController::instance->OnLevelStart();
}

void GameManager::FighterKilled(BaseFighter* /*fighter*/) {
    if (gameEnded || !deps) return;
    // Tested first, so a death that empties both sides is a win.
    if (deps->enemies.empty())
        won = true;
    else if (!deps->players.empty())
        return;
    else
        won = false;
    // Decided before the raise, so nothing inside the game-end dispatch can decide again.
    gameEnded = true;
    deps->onGameEnd.Raise(won);
}

void GameManager::LoadNextLevel() {
    if (!deps || !deps->save) return;
    // Read while the level still names the one just won.
    SaveFile& save = *deps->save;
    if (deps->energyData) save.energy = SaturatingAdd(save.energy, deps->energyData->GetWinEnergy());
    save.level = SaturatingAdd(save.level, 1);
    RestartLevel();
}

void GameManager::RestartLevel() {
    if (deps && deps->save) deps->save->SaveToDefaultPath();
    world().RequestSceneLoad();
}

}  // namespace game
