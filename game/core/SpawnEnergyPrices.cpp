#include "game/core/SpawnEnergyPrices.h"

#include "game/core/Deps.h"
#include "game/core/SaveFile.h"

namespace game {

int32_t SpawnEnergyPrices::GetPrice(Deps& deps) const {
    if (prices.empty() || !deps.save) return 0;
    SaveFile& save = *deps.save;
    const int32_t last = static_cast<int32_t>(prices.size()) - 1;
    if (save.priceLevel > last) {
        save.priceLevel = last;
        save.SaveToDefaultPath();
    }
    // A negative level only comes from a damaged file; it reads the first price.
    return prices[static_cast<size_t>(save.priceLevel < 0 ? 0 : save.priceLevel)];
}

}  // namespace game
