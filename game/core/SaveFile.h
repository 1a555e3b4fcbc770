#pragma once
// The player's progress: energy, price level, level and the pieces on the board, kept in one
// object per run and written whole to <data folder>/settings.json after every lasting change.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "game/core/Enums.h"

namespace game {

// One saved piece. Plain values; a default row is all zeros and false.
struct FieldSaveData {
    MergeableType type{};
    int32_t subType = 0;
    int32_t level = 0;
    int32_t cell = 0;  // index in its field's authored cell list
    bool saved = false;
    bool operator==(const FieldSaveData&) const = default;
};

// `value + amount`, held at the int32 limits instead of wrapping. Every addition to the saved
// energy and level goes through it: values are not checked on reading, so a damaged save may
// hold one at the limit.
inline int32_t SaturatingAdd(int32_t value, int32_t amount) {
    const int64_t sum = int64_t(value) + amount;
    return static_cast<int32_t>(std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

// Kept for the format's sake; nothing uses it.
class CleanPersistantData {};

class SaveFile {
public:
    int32_t energy = 100;
    int32_t priceLevel = 0;
    int32_t level = 0;
    std::vector<FieldSaveData> fieldData;

    // Starts with the defaults, then reads the save file (or writes a new one).
    SaveFile();

    // Writes the whole object to the default path. A failed write is logged as one error
    // line; the game goes on with the progress in memory.
    void SaveToDefaultPath();
    // Removes the first row of that kind, subtype and level if it is marked saved, and
    // writes the file; otherwise does nothing.
    void RemoveFromField(MergeableType type, int subType, int _level);

    static constexpr const char* kFileName = "settings.json";
    // The data folder joined with kFileName.
    static std::string DefaultPath();
    // The file's text for the current values.
    std::string ToJSONText() const;
    // Takes the values of a save file's text; keys it lacks keep their current values.
    // False, changing nothing, when the text is not a readable save.
    bool FromJSONText(const std::string& text);

private:
    void Load();
    bool SaveToJSON(const std::string& path);
    void ResetToDefaults();
};

}  // namespace game
