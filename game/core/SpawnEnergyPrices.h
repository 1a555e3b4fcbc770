#pragma once
// The portal's prices by price level.
#include <vector>

#include "engine/Asset.h"

namespace game {

class Deps;

class SpawnEnergyPrices : public engine::DataAsset {
private:
    std::vector<int32_t> prices;  // entry i: price at price level i; at least one entry

public:
    // The price at the saved price level. A level past the end is clamped to the last one and
    // the save is written; a negative level (a damaged save) reads the first price and is
    // left as it is.
    int32_t GetPrice(Deps& deps) const;
    int32_t GetLength() const { return static_cast<int32_t>(prices.size()); }

    // Authoring.
    void SetPrices(std::vector<int32_t> p) { prices = std::move(p); }
};

}  // namespace game
