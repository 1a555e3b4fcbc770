#include "app/Script.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/FileIO.h"
#include "engine/JsonText.h"

namespace app {

namespace {

using Json = nlohmann::json;

// Far off screen still, but small enough that moving between two points stays finite.
constexpr double kMaxCoordinate = 1e6;
// Scripts are hand-written or generated lists of steps; a bigger file is not one.
constexpr size_t kMaxScriptBytes = 64 << 20;

bool ParseTarget(const Json& j, ScriptTarget& t, std::string& error, const std::string& where) {
    if (j.is_string()) {
        t.path = j.get<std::string>();
        if (t.path.empty()) return error = where + ": empty target", false;
        return true;
    }
    auto coordinate = [](const Json& v) { return v.is_number() && std::fabs(v.get<double>()) <= kMaxCoordinate; };
    if (j.is_array() && j.size() == 2 && coordinate(j[0]) && coordinate(j[1])) {
        t.isPoint = true;
        t.point = engine::Vector2(j[0].get<float>(), j[1].get<float>());
        return true;
    }
    error = where + ": a target is an object path or [x, y] in pixels";
    return false;
}

// A whole number within [lo, hi], whether the JSON holds it signed or unsigned.
bool WholeNumber(const Json& v, int64_t lo, int64_t hi, int64_t& out) {
    if (v.is_number_unsigned()) {
        if (v.get<uint64_t>() > static_cast<uint64_t>(hi)) return false;
        out = static_cast<int64_t>(v.get<uint64_t>());
    } else if (v.is_number_integer()) {
        out = v.get<int64_t>();
    } else {
        return false;
    }
    return out >= lo && out <= hi;
}

bool ParseFrames(const Json& step, int64_t& frames, std::string& error, const std::string& where, int64_t dflt) {
    frames = dflt;
    auto f = step.find("frames");
    if (f == step.end()) return true;
    if (!WholeNumber(*f, 1, 1000000, frames)) return error = where + ": \"frames\" must be a whole number from 1", false;
    return true;
}

}  // namespace

int64_t StepFrames(const ScriptStep& s) {
    switch (s.kind) {
        case ScriptStep::Wait:
        case ScriptStep::Move: return s.frames;
        case ScriptStep::Press:
        case ScriptStep::Release: return 1;
        case ScriptStep::Tap: return 2;
        case ScriptStep::Drag: return s.frames + 2;
    }
    return 0;
}

bool ParseScript(const std::string& text, std::vector<ScriptStep>& steps, std::string& error) {
    Json doc;
    if (!engine::ParseJsonText(text, doc)) return error = "script is not valid JSON", false;
    if (!doc.is_array()) return error = "script must be a JSON array of steps", false;
    steps.clear();
    int64_t total = 0;
    for (size_t i = 0; i < doc.size(); ++i) {
        const auto& j = doc[i];
        std::string where = "script step " + std::to_string(i + 1);
        if (!j.is_object()) return error = where + ": a step is an object such as {\"wait\": 30}", false;
        ScriptStep s;
        int kinds = 0;
        for (auto& [key, val] : j.items()) {
            if (key == "frames") continue;
            ++kinds;
            if (key == "wait") {
                if (!WholeNumber(val, 0, kMaxRunFrames, s.frames))
                    return error = where + ": \"wait\" needs a number of frames", false;
                s.kind = ScriptStep::Wait;
            } else if (key == "press" || key == "release" || key == "tap" || key == "move") {
                s.kind = key == "press" ? ScriptStep::Press
                         : key == "release" ? ScriptStep::Release
                         : key == "tap" ? ScriptStep::Tap
                                        : ScriptStep::Move;
                if (!ParseTarget(val, s.a, error, where)) return false;
                if (!ParseFrames(j, s.frames, error, where, 1)) return false;
            } else if (key == "drag") {
                s.kind = ScriptStep::Drag;
                if (!val.is_array() || val.size() != 2) return error = where + ": \"drag\" needs [from, to]", false;
                if (!ParseTarget(val[0], s.a, error, where) || !ParseTarget(val[1], s.b, error, where)) return false;
                if (!ParseFrames(j, s.frames, error, where, 10)) return false;
            } else {
                return error = where + ": unknown step \"" + key + "\"", false;
            }
        }
        if (kinds != 1) return error = where + ": a step names exactly one action", false;
        // Each step is at most the ceiling, so the sum cannot overflow before this check.
        total += StepFrames(s);
        if (total > kMaxRunFrames)
            return error = where + ": the script runs more than " + std::to_string(kMaxRunFrames) + " frames", false;
        steps.push_back(s);
    }
    return true;
}

bool LoadScript(const std::string& path, std::vector<ScriptStep>& steps, std::string& error) {
    std::string text;
    switch (engine::ReadRegularFile(path, text, kMaxScriptBytes)) {
        case engine::ReadStatus::Read: break;
        case engine::ReadStatus::NotRegular: return error = "cannot read script " + path + ": not a regular file", false;
        case engine::ReadStatus::TooLarge:
            return error = path + ": script is larger than " + std::to_string(kMaxScriptBytes >> 20) + " MB", false;
        case engine::ReadStatus::Missing:
        case engine::ReadStatus::Unreadable: return error = "cannot read script " + path, false;
    }
    if (!ParseScript(text, steps, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

}  // namespace app
