/*
 * Turns a JSON script into a flat list of steps and rejects bad input before a run begins.
 * LoadScript reads the text and hands it to ParseScript, which walks the root array, fills one
 * step per object and adds up the frames as it goes. The first error ends parsing with a one-line
 * reason; step numbers in it count from 1, and LoadScript puts the path in front. StepFrames gives
 * a step's length both to the ceiling check here and to the player.
 */
#include "app/Script.h"

#include <cmath>

#include "engine/FileIO.h"
#include "engine/JsonText.h"
#include "engine/LargeReserve.h"

namespace app {

namespace {

using engine::JsonValue;

// Far off screen still, but small enough that moving between two points stays finite.
constexpr double kMaxCoordinate = 1e6;
// Scripts are hand-written or generated lists of steps; a bigger file is not one.
constexpr size_t kMaxScriptBytes = 64 << 20;

// Where an error is: made only once there is one.
std::string Where(size_t step) { return "script step " + std::to_string(step); }

// Tells the two target forms apart by JSON type: a string is an object path, an array of exactly
// two numbers is a point. Whether the path names an object is not checked here; ResolveTarget
// finds that out when the step begins.
bool ParseTarget(JsonValue j, ScriptTarget& t, std::string& error, size_t step) {
    if (const auto path = j.AsString()) {
        t.path = *path;
        if (t.path.empty()) return error = Where(step) + ": empty target", false;
        return true;
    }
    auto coordinate = [](JsonValue v) {
        const auto c = v.AsNumber();
        return c && std::fabs(*c) <= kMaxCoordinate;
    };
    if (j.IsArray() && j.Size() == 2) {
        const JsonValue x = *j.begin(), y = *++j.begin();
        if (coordinate(x) && coordinate(y)) {
            t.isPoint = true;
            t.point = engine::Vector2(static_cast<float>(*x.AsNumber()), static_cast<float>(*y.AsNumber()));
            return true;
        }
    }
    error = Where(step) + ": a target is an object path or [x, y] in pixels";
    return false;
}

// A whole number within [lo, hi].
bool WholeNumber(JsonValue v, int64_t lo, int64_t hi, int64_t& out) {
    const auto i = v.AsInteger();
    if (!i || *i < lo || *i > hi) return false;
    out = *i;
    return true;
}

// Sets the default first, so a step without "frames" succeeds with it: 10 for a drag, 1 otherwise.
// The lower bound of 1 matters for a move: at length 0 the player would pass over it and the
// pointer would stay put.
bool ParseFrames(JsonValue j, int64_t& frames, std::string& error, size_t step, int64_t dflt) {
    frames = dflt;
    const JsonValue f = j.Find("frames");
    if (!f.Exists()) return true;
    if (!WholeNumber(f, 1, 1000000, frames)) return error = Where(step) + ": \"frames\" must be a whole number from 1", false;
    return true;
}

}  // namespace

// Must agree with the events ScriptPlayer::Feed sends for each kind. A tap presses and releases on
// separate frames; a drag adds one frame for each end, so 10 frames of movement take 12.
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
    engine::JsonDocument doc;
    if (!doc.Parse(text)) return error = "script is not valid JSON", false;
    const JsonValue root = doc.Root();
    if (!root.IsArray()) return error = "script must be a JSON array of steps", false;
    // From here the caller's old steps are gone. A later failure leaves the steps parsed so far,
    // so the list counts only when the result is true.
    steps.clear();
    engine::ReserveLarge(steps, root.Size());
    int64_t total = 0;
    size_t step = 0;
    for (const JsonValue j : root) {
        ++step;
        if (!j.IsObject()) return error = Where(step) + ": a step is an object such as {\"wait\": 30}", false;
        ScriptStep s;
        ScriptTargets targets;
        int kinds = 0;
        for (const JsonValue val : j) {
            const std::string_view key = val.Key();
            // ParseFrames looks this key up in the whole object, so it may stand before or after
            // the action and does not count as one.
            if (key == "frames") continue;
            ++kinds;
            if (key == "wait") {
                // Zero is allowed: such a wait takes no frame, and the player begins the next step
                // within the same frame.
                if (!WholeNumber(val, 0, kMaxRunFrames, s.frames))
                    return error = Where(step) + ": \"wait\" needs a number of frames", false;
                s.kind = ScriptStep::Wait;
            } else if (key == "press" || key == "release" || key == "tap" || key == "move") {
                s.kind = key == "press" ? ScriptStep::Press
                         : key == "release" ? ScriptStep::Release
                         : key == "tap" ? ScriptStep::Tap
                                        : ScriptStep::Move;
                if (!ParseTarget(val, targets.a, error, step)) return false;
                if (!ParseFrames(j, s.frames, error, step, 1)) return false;
            } else if (key == "drag") {
                s.kind = ScriptStep::Drag;
                if (!val.IsArray() || val.Size() != 2) return error = Where(step) + ": \"drag\" needs [from, to]", false;
                if (!ParseTarget(*val.begin(), targets.a, error, step) ||
                    !ParseTarget(*++val.begin(), targets.b, error, step))
                    return false;
                if (!ParseFrames(j, s.frames, error, step, 10)) return false;
            } else {
                return error = Where(step) + ": unknown step \"" + std::string(key) + "\"", false;
            }
        }
        // Catches none as well as several: {} and {"frames": 5} name no action.
        if (kinds != 1) return error = Where(step) + ": a step names exactly one action", false;
        // Each step is at most the ceiling, so the sum cannot overflow before this check.
        total += StepFrames(s);
        if (total > kMaxRunFrames)
            return error = Where(step) + ": the script runs more than " + std::to_string(kMaxRunFrames) + " frames", false;
        // A wait keeps a null pointer, so the kind must be tested before targets is followed, as
        // ScriptPlayer::Begin does.
        if (s.kind != ScriptStep::Wait) s.targets = std::make_shared<const ScriptTargets>(std::move(targets));
        steps.push_back(std::move(s));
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
