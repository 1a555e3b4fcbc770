#pragma once
// The run's data assets: the shared context with every settings asset it references.
#include <memory>

#include "game/core/Deps.h"

namespace content {

// Makes a fresh shared context with all authored settings (the board's part included).
std::shared_ptr<game::Deps> MakeGameAssets();

// The shared context of the current run (made by Boot), or null before the first Boot.
std::shared_ptr<game::Deps> RunDeps();

}  // namespace content
