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
std::optional<int32_t> ToInt32(const Json& v) {
    if (v.is_number_integer()) {
        if (v.is_number_unsigned()) {
            auto u = v.get<uint64_t>();
            if (u > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return std::nullopt;
            return static_cast<int32_t>(u);
        }
        auto i = v.get<int64_t>();
        if (i < std::numeric_limits<int32_t>::min() || i > std::numeric_limits<int32_t>::max()) return std::nullopt;
        return static_cast<int32_t>(i);
    }
    return std::nullopt;
}

bool ReadInt(const Json& obj, const char* key, int32_t& out) {
    auto it = obj.find(key);
    if (it == obj.end()) return true;  // missing: the field keeps its value
    auto v = ToInt32(*it);
    if (!v) return false;
    out = *v;
    return true;
}

bool ReadRow(const Json& j, FieldSaveData& row) {
    if (!j.is_object()) return false;
    int32_t type = static_cast<int32_t>(row.type);
    if (!ReadInt(j, "type", type) || !ReadInt(j, "subType", row.subType) || !ReadInt(j, "level", row.level) ||
        !ReadInt(j, "cell", row.cell))
        return false;
    row.type = static_cast<MergeableType>(type);
    if (auto it = j.find("saved"); it != j.end()) {
        if (!it->is_boolean()) return false;
        row.saved = it->get<bool>();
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
    std::filesystem::rename(path, path + ".broken", ec);
    ResetToDefaults();
    SaveToJSON(path);
}

bool SaveFile::FromJSONText(const std::string& text) {
    Json j;
    if (!engine::ParseJsonText(text, j) || !j.is_object()) return false;

    // Read into copies and apply only when the whole text made sense, so nothing from a
    // broken file survives.
    int32_t e = energy, p = priceLevel, l = level;
    if (!ReadInt(j, "energy", e) || !ReadInt(j, "priceLevel", p) || !ReadInt(j, "level", l)) return false;
    std::vector<FieldSaveData> rows = fieldData;
    if (auto it = j.find("fieldData"); it != j.end()) {
        if (!it->is_array()) return false;
        rows.clear();
        for (const auto& r : *it) {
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

void SaveFile::WriteProgress(Json& j) const {
    j["energy"] = energy;
    j["priceLevel"] = priceLevel;
    j["level"] = level;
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
}

std::string SaveFile::ToJSONText() const {
    Json j;
    WriteProgress(j);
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
        if (!it->saved) return;
        fieldData.erase(it);
        SaveToDefaultPath();
        return;
    }
}

}  // namespace game
