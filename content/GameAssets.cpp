/*
 * Builds the shared context that the game reads its tuning from: settings, energy, prices and
 * tones are made here, then the board and battle sources add their values to the same object.
 * MakeGameAssets runs these steps in order and stores the result in a function-local static.
 * RunDeps hands it to code that gets no context passed in, such as the level template's builder.
 */
#include "content/GameAssets.h"

#include "content/Palette.h"
#include "content/battle/Battle.h"
#include "content/board/Board.h"
#include "engine/audio/Audio.h"
#include "game/core/AudioFiles.h"
#include "game/core/DebugSettings.h"
#include "game/core/GameSettings.h"
#include "game/core/LevelEnergyData.h"
#include "game/core/SpawnEnergyPrices.h"

namespace content {

namespace {

std::shared_ptr<game::GameSettings> MakeGameSettings() {
    auto s = std::make_shared<game::GameSettings>();
    s->name = "GameSettings";
    // The cell looks, the drag smoothing and offsets and the throw are the board's: FillBoardAssets.
    s->cardSettings.cardMoveUpDistance = 0.04f;
    s->cardSettings.cardOffset = {0, 0.06f};
    s->cardSettings.takenCardScale = {0.75f, 0.75f, 0.75f};
    s->cardSettings.scaleTime = 0.15f;
    s->cardSettings.takenCardAlpha = 0.6f;
    s->cardSettings.shakeDuration = 0.3f;
    s->groupColor = palette::kPlayerOutline;
    s->formationSpeed = 2.2f;
    // Far enough that the largest formation's back row stops in front of the portal (the
    // island's ground is laid out for it, content/battle/Island.cpp).
    s->enemyPortalEndDist = 12.5f;
    s->maxEnergy = 10;
    s->battleToMergeCameraTransitionDuration = 1.0f;
    s->mergeToBattleCameraTransitionDuration = 1.5f;
    s->enemyPortalDestructionCameraTransitionDuration = 1.2f;
    s->enemyPortalEnergyTransferCameraTransitionDuration = 1.0f;
    return s;
}

std::shared_ptr<game::LevelEnergyData> MakeLevelEnergy(const std::shared_ptr<game::Deps>& deps) {
    auto e = std::make_shared<game::LevelEnergyData>();
    e->name = "LevelEnergyData";
    // A plain pointer, since the context holds this asset in turn: a shared_ptr back would form a
    // cycle that is never freed.
    e->SetDeps(deps.get());
    e->fightEnergyRestoreTime = 1.5f;
    e->fightEnergyPerKill = 1;
    e->startFightEnergy = 4;
    e->energyPerKill = 5;
    // Early levels are small so a new player learns to merge before the fights get crowded.
    e->SetCustomLevels({
        {2, 60},   {3, 80},   {4, 100},  {5, 120},  {6, 150},  {8, 180},
        {10, 220}, {12, 260}, {14, 300}, {16, 350}, {18, 400}, {20, 450},
    });
    return e;
}

std::shared_ptr<game::SpawnEnergyPrices> MakePrices() {
    auto p = std::make_shared<game::SpawnEnergyPrices>();
    p->name = "SpawnEnergyPrices";
    // Prices never fall from one entry to the next; the steps widen from 3 (5 to 8) to 10 (90 to
    // 100).
    p->SetPrices({5, 8, 12, 16, 20, 25, 30, 36, 42, 50, 60, 70, 80, 90, 100});
    return p;
}

std::shared_ptr<game::AudioFiles> MakeAudio() {
    auto a = std::make_shared<game::AudioFiles>();
    a->name = "AudioFiles";
    a->spawn = {engine::MakeToneClip("spawn", 0.18f, 440, 880), 0.7f, false};
    a->death = {engine::MakeToneClip("death", 0.30f, 300, 90), 0.6f, false};
    a->take = {engine::MakeToneClip("take", 0.08f, 660, 720), 0.5f, false};
    a->merge = {engine::MakeToneClip("merge", 0.25f, 520, 1040), 0.8f, false};
    return a;
}

// Returned by reference so that MakeGameAssets can assign to it. Null at first, it then keeps the
// last context alive even with no other holder.
std::shared_ptr<game::Deps>& Current() {
    static std::shared_ptr<game::Deps> deps;
    return deps;
}

}  // namespace

std::shared_ptr<game::Deps> MakeGameAssets() {
    auto deps = std::make_shared<game::Deps>();
    deps->name = "Deps";
    deps->settings = MakeGameSettings();
    auto debug = std::make_shared<game::DebugSettings>();
    debug->name = "DebugSettings";
    debug->SetDeps(deps.get());
    deps->debugSettings = debug;
    deps->prices = MakePrices();
    deps->energyData = MakeLevelEnergy(deps);
    deps->audio = MakeAudio();
    // Comes after the settings are made, because the board's cell looks, drag and throw values go
    // into them.
    FillBoardAssets(*deps);
    FillBattleAssets(*deps);
    // Until here RunDeps still gives the previous context, or null on the first run, so the
    // fillers above must use the one they are passed.
    Current() = deps;
    return deps;
}

std::shared_ptr<game::Deps> RunDeps() { return Current(); }

}  // namespace content
