// The save reader on any bytes: it never crashes, a refused text changes nothing, and a
// loaded save writes back to a text that loads to the same values and the same text.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/DataDir.h"
#include "game/core/SaveFile.h"

namespace {

bool SameValues(const game::SaveFile& a, const game::SaveFile& b) {
    return a.energy == b.energy && a.priceLevel == b.priceLevel && a.level == b.level && a.fieldData == b.fieldData;
}

// A save with the defaults, made once in a scratch data folder that is removed again.
game::SaveFile MakeDefaults() {
    std::string dir = (std::filesystem::temp_directory_path() / "mb-fuzz-XXXXXX").string();
    if (!mkdtemp(dir.data())) std::abort();
    engine::DataDir::Override(dir);
    game::SaveFile save;
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    return save;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const game::SaveFile defaults = MakeDefaults();
    const std::string text(reinterpret_cast<const char*>(data), size);
    game::SaveFile save = defaults;
    if (!save.FromJSONText(text)) {
        if (!SameValues(save, defaults)) std::abort();
        return 0;
    }
    const std::string written = save.ToJSONText();
    game::SaveFile again = defaults;
    if (!again.FromJSONText(written) || !SameValues(again, save) || again.ToJSONText() != written) std::abort();
    return 0;
}
