/*
 * Loads the progress once at construction and rewrites the whole file at each save. Parsing goes
 * into temporaries that are committed together, so Load can tell a readable save from a broken one
 * without half of it reaching the fields. A missing file is simply created from the current
 * values, while an unreadable or malformed one is first moved aside and then replaced by defaults.
 */
#include "game/core/SaveFile.h"

#include <filesystem>
#include <limits>
#include <optional>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/DataDir.h"
#include "engine/FileIO.h"
#include "engine/JsonText.h"
#include "engine/Log.h"

namespace game {

namespace {

using Json = nlohmann::ordered_json;

// An integer that fits 32 bits, or nothing.
std::optional<int32_t> ToInt32(engine::JsonValue v) {
    const std::optional<int64_t> i = v.AsInteger();
    if (!i || *i < std::numeric_limits<int32_t>::min() || *i > std::numeric_limits<int32_t>::max()) return std::nullopt;
    return static_cast<int32_t>(*i);
}

// False means the key is present but holds no 32-bit integer, such as 3000000000; out is then
// untouched. A missing key is a success, which lets files lacking some keys still load.
bool ReadInt(engine::JsonValue obj, const char* key, int32_t& out) {
    const engine::JsonValue v = obj.Find(key);
    if (!v.Exists()) return true;  // missing: the field keeps its value
    const auto i = ToInt32(v);
    if (!i) return false;
    out = *i;
    return true;
}

// On failure the row may be partly filled, so the caller must discard it.
bool ReadRow(engine::JsonValue j, FieldSaveData& row) {
    if (!j.IsObject()) return false;
    int32_t type = static_cast<int32_t>(row.type);
    if (!ReadInt(j, "type", type) || !ReadInt(j, "subType", row.subType) || !ReadInt(j, "level", row.level) ||
        !ReadInt(j, "cell", row.cell))
        return false;
    row.type = static_cast<MergeableType>(type);
    if (const engine::JsonValue saved = j.Find("saved"); saved.Exists()) {
        if (!saved.IsBool()) return false;
        row.saved = *saved.AsBool();
    }
    return true;
}

}  // namespace

SaveFile::SaveFile() { Load(); }

std::string SaveFile::DefaultPath() { return engine::DataDir::Path() + "/" + kFileName; }

void SaveFile::ResetToDefaults() {
    energy = 100;
    priceLevel = 0;
    level = 0;
    fieldData.clear();
}

void SaveFile::Load() {
    const std::string path = DefaultPath();
    std::string text;
    const engine::ReadStatus read = engine::ReadRegularFile(path, text);
    if (read == engine::ReadStatus::Missing) {
        SaveToJSON(path);
        return;
    }
    if (read == engine::ReadStatus::Read && FromJSONText(text)) return;
    engine::Log::Info("Save loading failed, creating new save...");
    // The file may only have been unreadable for a moment (permissions, a cut copy): keep
    // the latest one beside the new save rather than losing it.
    std::error_code ec;
    // This has to precede SaveToJSON, which writes to the same path. The error_code overload
    // reports a failed rename without throwing, and loading carries on either way.
    std::filesystem::rename(path, path + ".broken", ec);
    ResetToDefaults();
    SaveToJSON(path);
}

bool SaveFile::FromJSONText(const std::string& text) {
    engine::JsonDocument doc;
    if (!doc.Parse(text)) return false;
    const engine::JsonValue j = doc.Root();
    if (!j.IsObject()) return false;

    // Read into copies and apply only when the whole text made sense, so nothing from a
    // broken file survives.
    int32_t e = energy, p = priceLevel, l = level;
    if (!ReadInt(j, "energy", e) || !ReadInt(j, "priceLevel", p) || !ReadInt(j, "level", l)) return false;
    std::vector<FieldSaveData> rows = fieldData;
    if (const engine::JsonValue saved = j.Find("fieldData"); saved.Exists()) {
        if (!saved.IsArray()) return false;
        // A present array replaces the current rows entirely, even when it is empty; only an
        // absent key keeps them.
        rows.clear();
        rows.reserve(saved.Size());
        for (const engine::JsonValue r : saved) {
            FieldSaveData row{};
            if (!ReadRow(r, row)) return false;
            rows.push_back(row);
        }
    }
    energy = e;
    priceLevel = p;
    level = l;
    fieldData = std::move(rows);
    return true;
}

std::string SaveFile::ToJSONText() const {
    Json j;
    j["energy"] = energy;
    j["priceLevel"] = priceLevel;
    j["level"] = level;
    // ordered_json keeps its keys in a vector, so adding another key to j can invalidate this
    // reference. The remaining keys must therefore be added after the loop.
    Json& rows = j["fieldData"] = Json::array();
    for (const auto& r : fieldData) {
        Json row;
        row["type"] = static_cast<int32_t>(r.type);
        row["subType"] = r.subType;
        row["level"] = r.level;
        row["cell"] = r.cell;
        row["saved"] = r.saved;
        rows.push_back(std::move(row));
    }
    // These two keys are written but not read back by FromJSONText.
    j["name"] = "";
    j["hideFlags"] = 0;
    return j.dump(2);
}

bool SaveFile::SaveToJSON(const std::string& path) {
    std::string reason;
    if (engine::ReplaceFile(path, ToJSONText(), reason)) return true;
    engine::Log::Error("Could not write save file " + path + ": " + reason);
    return false;
}

void SaveFile::SaveToDefaultPath() { SaveToJSON(DefaultPath()); }

void SaveFile::RemoveFromField(MergeableType type, int subType, int _level) {
    for (auto it = fieldData.begin(); it != fieldData.end(); ++it) {
        if (it->type != type || it->subType != subType || it->level != _level) continue;
        // The first match decides: if it is not marked saved, the search stops, even when a later
        // identical row is.
        if (!it->saved) return;
        fieldData.erase(it);
        SaveToDefaultPath();
        return;
    }
}

}  // namespace game
