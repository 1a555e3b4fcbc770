#pragma once
// Boots the real level scene for a benchmark: a fresh data folder of its own under the
// temporary folder, info lines off, the shared generator seeded with 1.
#include <filesystem>
#include <memory>
#include <string>

#include "content/Boot.h"
#include "engine/DataDir.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/World.h"

namespace bench {

inline void BootLevel(engine::World& world, const std::string& dataDirName) {
    std::string dir = (std::filesystem::temp_directory_path() / dataDirName).string();
    std::filesystem::remove_all(dir);
    engine::DataDir::Override(dir);
    engine::Log::SetPrintInfo(false);
    engine::Random::Seed(1);
    content::Boot(world);
}

}  // namespace bench
