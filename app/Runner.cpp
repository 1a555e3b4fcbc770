#include "app/Runner.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/StateReport.h"
#include "content/Boot.h"
#include "engine/Camera.h"
#include "engine/DataDir.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Transform.h"

namespace app {

using engine::Vector2;

std::string Usage() {
    return "usage: merge-battle [--headless] [--data-dir DIR] [--seed N] [--script FILE] [--frames N]\n"
           "                    [--state-out FILE] [--screenshot FILE] [--size WxH]\n";
}

namespace {
bool ParseInt(const std::string& s, long long lo, long long hi, long long& out) {
    if (s.empty()) return false;
    size_t used = 0;
    try {
        out = std::stoll(s, &used);
    } catch (...) {
        return false;
    }
    return used == s.size() && out >= lo && out <= hi;
}
}  // namespace

bool ParseArgs(int argc, char** argv, RunOptions& o, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](std::string& v) {
            if (i + 1 >= argc) {
                error = a + " needs a value";
                return false;
            }
            v = argv[++i];
            return true;
        };
        std::string v;
        long long n = 0;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) return false;
            if (o.dataDir.empty()) return error = "--data-dir needs a folder", false;
        } else if (a == "--seed") {
            if (!value(v)) return false;
            if (!ParseInt(v, 0, 4294967295LL, n)) return error = "--seed needs a number from 0 to 4294967295", false;
            o.seed = static_cast<uint32_t>(n);
        } else if (a == "--script") {
            if (!value(o.scriptPath)) return false;
        } else if (a == "--frames") {
            if (!value(v)) return false;
            if (!ParseInt(v, 0, 100000000LL, n)) return error = "--frames needs a number of frames", false;
            o.frames = static_cast<int>(n);
        } else if (a == "--state-out") {
            if (!value(o.stateOut)) return false;
        } else if (a == "--screenshot") {
            if (!value(o.screenshot)) return false;
        } else if (a == "--size") {
            if (!value(v)) return false;
            auto x = v.find('x');
            long long w = 0, h = 0;
            if (x == std::string::npos || !ParseInt(v.substr(0, x), 64, 8192, w) ||
                !ParseInt(v.substr(x + 1), 64, 8192, h))
                return error = "--size needs WIDTHxHEIGHT, e.g. 540x960", false;
            o.width = static_cast<int>(w);
            o.height = static_cast<int>(h);
        } else {
            error = "unknown option " + a;
            return false;
        }
    }
    return true;
}

// --- scripts -------------------------------------------------------------------------

namespace {
bool ParseTarget(const nlohmann::json& j, ScriptTarget& t, std::string& error, const std::string& where) {
    if (j.is_string()) {
        t.path = j.get<std::string>();
        if (t.path.empty()) return error = where + ": empty target", false;
        return true;
    }
    if (j.is_array() && j.size() == 2 && j[0].is_number() && j[1].is_number()) {
        t.isPoint = true;
        t.point = Vector2(j[0].get<float>(), j[1].get<float>());
        return true;
    }
    error = where + ": a target is an object path or [x, y] in pixels";
    return false;
}

bool ParseFrames(const nlohmann::json& step, int& frames, std::string& error, const std::string& where, int dflt) {
    frames = dflt;
    if (!step.contains("frames")) return true;
    const auto& f = step["frames"];
    if (!f.is_number_integer() || f.get<long long>() < 1 || f.get<long long>() > 1000000)
        return error = where + ": \"frames\" must be a whole number from 1", false;
    frames = f.get<int>();
    return true;
}
}  // namespace

bool ParseScript(const std::string& text, std::vector<ScriptStep>& steps, std::string& error) {
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded()) return error = "script is not valid JSON", false;
    if (!doc.is_array()) return error = "script must be a JSON array of steps", false;
    steps.clear();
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
                if (!val.is_number_integer() || val.get<long long>() < 0 || val.get<long long>() > 100000000)
                    return error = where + ": \"wait\" needs a number of frames", false;
                s.kind = ScriptStep::Wait;
                s.frames = val.get<int>();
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
        steps.push_back(s);
    }
    return true;
}

bool LoadScript(const std::string& path, std::vector<ScriptStep>& steps, std::string& error) {
    std::ifstream f(path, std::ios::binary);
    if (!f) return error = "cannot read script " + path, false;
    std::stringstream ss;
    ss << f.rdbuf();
    if (!ParseScript(ss.str(), steps, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

bool ResolveTarget(engine::World& world, const ScriptTarget& t, Vector2& out, std::string& error) {
    if (t.isPoint) {
        out = t.point;
        return true;
    }
    engine::SceneObject* obj = world.Find(t.path);
    if (!obj) return error = "script target \"" + t.path + "\" names no object", false;
    engine::Camera* cam = world.MainCamera();
    if (!cam) return error = "no main camera to aim at \"" + t.path + "\"", false;
    engine::Vector3 s = cam->WorldToScreenPoint(obj->transform().Position());
    out = Vector2(s.x, s.y);
    return true;
}

int ScriptPlayer::TotalFrames() const {
    int n = 0;
    for (auto& s : steps_) {
        switch (s.kind) {
            case ScriptStep::Wait: n += s.frames; break;
            case ScriptStep::Press:
            case ScriptStep::Release: n += 1; break;
            case ScriptStep::Tap: n += 2; break;
            case ScriptStep::Move: n += s.frames; break;
            case ScriptStep::Drag: n += s.frames + 2; break;
        }
    }
    return n;
}

bool ScriptPlayer::Expand(engine::World& world, const ScriptStep& s, std::string& error) {
    actions_.clear();
    next_ = 0;
    Vector2 a{0, 0}, b{0, 0};
    if (s.kind != ScriptStep::Wait && !ResolveTarget(world, s.a, a, error)) return false;
    if (s.kind == ScriptStep::Drag && !ResolveTarget(world, s.b, b, error)) return false;
    switch (s.kind) {
        case ScriptStep::Wait: actions_.assign(s.frames, Action{}); break;
        case ScriptStep::Press: actions_.push_back({Action::Down, a}); break;
        case ScriptStep::Release: actions_.push_back({Action::Up, a}); break;
        case ScriptStep::Tap:
            actions_.push_back({Action::Down, a});
            actions_.push_back({Action::Up, a});
            break;
        case ScriptStep::Move:
            for (int i = 1; i <= s.frames; ++i)
                actions_.push_back({Action::Move, cursor_ + (a - cursor_) * (float(i) / float(s.frames))});
            break;
        case ScriptStep::Drag:
            actions_.push_back({Action::Down, a});
            for (int i = 1; i <= s.frames; ++i) actions_.push_back({Action::Move, a + (b - a) * (float(i) / float(s.frames))});
            actions_.push_back({Action::Up, b});
            break;
    }
    return true;
}

bool ScriptPlayer::Feed(engine::World& world, std::string& error) {
    while (next_ >= actions_.size()) {
        if (step_ >= steps_.size()) {
            actions_.clear();
            next_ = 0;
            return true;
        }
        if (!Expand(world, steps_[step_++], error)) return false;
    }
    Action act = actions_[next_++];
    auto& p = world.pointer();
    switch (act.kind) {
        case Action::None: break;
        case Action::Down: p.Down(act.pos); break;
        case Action::Move: p.Move(act.pos); break;
        case Action::Up: p.Up(act.pos); break;
    }
    if (act.kind != Action::None) cursor_ = act.pos;
    if (next_ >= actions_.size() && step_ >= steps_.size()) actions_.clear(), next_ = 0;
    return true;
}

// --- runs ------------------------------------------------------------------------------

bool WriteTextFile(const std::string& path, const std::string& text, std::string& error) {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    if (!f) return error = "cannot write " + path, false;
    f << text;
    f.flush();
    if (!f) return error = "cannot write " + path, false;
    return true;
}

bool PrepareRun(const RunOptions& o, engine::World& world, std::string& error) {
    if (!o.dataDir.empty()) engine::DataDir::Override(o.dataDir);
    if (!engine::DataDir::EnsureWritable(&error)) return false;
    if (o.seed) engine::Random::Seed(*o.seed);
    world.SetScreenSize(Vector2(o.headless ? 1080 : o.width, o.headless ? 1920 : o.height));
    content::Boot(world);
    return true;
}

bool WriteStateFile(const std::string& path, engine::World& world, int frames, std::string& error) {
    return WriteTextFile(path, StateSummary(world, frames).dump(2) + "\n", error);
}

bool LoadRunInputs(const RunOptions& o, std::vector<ScriptStep>& steps, std::string& error) {
    if (!o.scriptPath.empty() && !LoadScript(o.scriptPath, steps, error)) return false;
    if (!o.stateOut.empty()) {
        // Fail before running when the state file cannot be written at all.
        std::ofstream probe(o.stateOut, std::ios::app);
        if (!probe) return error = "cannot write state file " + o.stateOut, false;
    }
    return true;
}

int RunHeadless(const RunOptions& o) {
    std::string error;
    std::vector<ScriptStep> steps;
    if (!LoadRunInputs(o, steps, error)) {
        engine::Log::Error(error);
        return 2;
    }
    engine::World world;
    if (!PrepareRun(o, world, error)) {
        engine::Log::Error(error);
        return 2;
    }
    ScriptPlayer player(std::move(steps));
    int total = std::max(o.frames, player.TotalFrames() + (o.frames < 0 ? 1 : 0));
    const float dt = 1.0f / 60.0f;
    for (int f = 0; f < total; ++f) {
        if (!player.Feed(world, error)) {
            engine::Log::Error(error);
            return 2;
        }
        world.Step(dt);
    }
    if (!o.stateOut.empty()) {
        if (!WriteStateFile(o.stateOut, world, total, error)) {
            engine::Log::Error(error);
            return 2;
        }
    }
    return 0;
}

}  // namespace app
