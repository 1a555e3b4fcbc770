#pragma once
// The shared context: one data asset through which every component reaches the authored
// settings, the live services of the current scene, the pointer and field registries, the
// lists of living fighters and the six game events. It outlives scene loads; the scene root
// resets it at every scene start.
#include <memory>
#include <vector>

#include "engine/Asset.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "game/core/ColliderRegistry.h"
#include "game/core/Enums.h"
#include "game/core/FieldRegistry.h"
#include "game/core/IPointerDown.h"
#include "game/core/IPointerUp.h"

namespace engine {
class HumanoidConfig;
}

namespace game {

class GameSettings;
class DebugSettings;
class SpawnEnergyPrices;
class LevelEnergyData;
class AudioFiles;
class MergeList;
class SaveFile;
class GameManager;
class InputManager;
class PortalController;
class UIController;
class LevelController;
class ObjectPool;
class CameraController;
class BaseMergeable;
class FightEnergyManager;
class PlayerFormation;
class BaseFighter;
class FieldController;

class Deps : public engine::DataAsset {
public:
    // --- authored references (set by content, never written by code) ----------------
    std::shared_ptr<GameSettings> settings;
    std::shared_ptr<DebugSettings> debugSettings;
    std::shared_ptr<SpawnEnergyPrices> prices;
    std::shared_ptr<engine::HumanoidConfig> battlePuppet;
    std::shared_ptr<engine::HumanoidConfig> mergePuppet;
    std::shared_ptr<engine::HumanoidConfig> throwPuppet;
    std::shared_ptr<LevelEnergyData> energyData;
    std::shared_ptr<AudioFiles> audio;
    std::vector<std::shared_ptr<MergeList>> mergeData;

    // --- run-time references and values --------------------------------------------
    std::shared_ptr<SaveFile> save;  // created once per run by the scene root
    engine::Ref<GameManager> gm;
    engine::Ref<InputManager> input;
    engine::Ref<PortalController> portal;
    engine::Ref<UIController> uiController;
    engine::Ref<LevelController> level;
    engine::Ref<ObjectPool> objectPool;
    engine::Ref<CameraController> camController;
    engine::Ref<BaseMergeable> takenObject;
    int32_t killedThisRound = 0;
    engine::Ref<FightEnergyManager> fightEnergy;
    int32_t fightEnergyAmount = 0;
    engine::Ref<PlayerFormation> playerFormation;

    // --- collections: made once and only ever cleared, since fighters keep references
    // to the lists themselves -------------------------------------------------------
    std::vector<engine::Ref<BaseFighter>> enemies;
    std::vector<engine::Ref<BaseFighter>> players;
    ColliderRegistry<IPointerUp> pointerUp;
    ColliderRegistry<IPointerDown> pointerDown;
    FieldRegistry fields;

    // --- events --------------------------------------------------------------------
    engine::Event<> onPointerUp;
    engine::Event<> onPointerDown;
    engine::Event<> onStartPressed;
    engine::Event<> onFightBegin;
    engine::Event<BaseFighter*> onFighterKilled;  // the dead fighter, already off its list
    engine::Event<bool> onGameEnd;                // true: won

    Deps() = default;
    Deps(const Deps&) = delete;
    Deps& operator=(const Deps&) = delete;

    // Empties the registries and fighter lists, drops every handler of the six events and
    // forgets the dragged piece and the kill count. Authored references, the save object,
    // the other services and the fight energy amount stay.
    void Clear();
};

}  // namespace game
