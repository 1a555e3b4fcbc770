/*
 * Boots the level from a data directory of its own and drives it frame by frame, so tests can act
 * as a player and then inspect cells, save data and sounds. Boot must come first, because it loads
 * the scene and fills the dependencies that the helpers read. Object paths become world positions
 * and then screen points; the gestures feed these to the pointer and step a frame after each
 * change. The data directory override is shared state: a write counter redirects it until the next
 * Boot or explicit override.
 */
#pragma once
// The real level scene with scripted pointer input, for the board's scenario tests.
#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "content/Boot.h"
#include "content/GameAssets.h"
#include "engine/Camera.h"
#include "engine/DataDir.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "game/board/BaseMergeable.h"
#include "game/board/CellController.h"
#include "game/board/FieldController.h"
#include "game/board/PortalController.h"
#include "game/core/AudioSourcePlayer.h"
#include "game/core/Deps.h"
#include "game/core/GameSettings.h"
#include "game/core/ObjectPool.h"
#include "game/core/SaveFile.h"
#include "game/core/StaticSettings.h"
#include "support/TestSupport.h"

namespace board_test {

using engine::Vector2;
using engine::Vector3;
using game::MergeableType;

constexpr MergeableType U = MergeableType::unit;
constexpr MergeableType W = MergeableType::weapon;

// A save file's text: energy, price level and board rows {type, subType, level, cell}.
inline std::string SaveText(int energy, int priceLevel, std::initializer_list<std::array<int, 4>> rows) {
    // The top-level level field is written ahead of the rows, so a test that replaces the first
    // "level": 0 in the text changes the game level and not a piece's level.
    std::string s = "{\n  \"energy\": " + std::to_string(energy) + ",\n  \"priceLevel\": " + std::to_string(priceLevel) +
                    ",\n  \"level\": 0,\n  \"fieldData\": [";
    bool first = true;
    for (const auto& r : rows) {
        // The separator goes before each row, which leaves no trailing comma; with no rows the
        // array holds only whitespace and is still valid JSON.
        s += first ? "\n" : ",\n";
        first = false;
        s += "    {\"type\": " + std::to_string(r[0]) + ", \"subType\": " + std::to_string(r[1]) + ", \"level\": " +
             std::to_string(r[2]) + ", \"cell\": " + std::to_string(r[3]) + ", \"saved\": true}";
    }
    return s + "\n  ],\n  \"name\": \"\",\n  \"hideFlags\": 0\n}\n";
}

class BoardTest : public ::testing::Test {
public:
    // Members are destroyed in reverse order: the dependencies are released first, then the world,
    // and the directory goes last.
    testing_support::TempDir dir;
    engine::World world;
    std::shared_ptr<game::Deps> deps;

    // Writes a save file first when `saveText` is given.
    void Boot(const std::string& saveText = "") {
        // The override and the save file must be in place before the scene boots and restores from
        // them. Without a text, a settings.json left by an earlier Boot in the same test stays.
        engine::DataDir::Override(dir.Path());
        if (!saveText.empty()) testing_support::WriteFile(dir.File("settings.json"), saveText);
        // A fixed seed makes random draws repeat from run to run.
        engine::Random::Seed(7);
        content::Boot(world);
        deps = content::RunDeps();
        Step(2);  // first frames: fields, cells, portal (restore)
    }

    void Step(int n = 1) { testing_support::StepFrames(world, n); }

    game::PortalController& Portal() { return *deps->portal; }
    game::SaveFile& Save() { return *deps->save; }
    static std::string FieldName(MergeableType k) { return k == MergeableType::unit ? "UnitField" : "WeaponField"; }
    static std::string CellPath(MergeableType k, int i) { return "Level/" + FieldName(k) + "/Cell " + std::to_string(i); }
    game::CellController& Cell(MergeableType k, int i) {
        engine::SceneObject* o = world.Find(CellPath(k, i));
        EXPECT_NE(o, nullptr) << CellPath(k, i);
        return *o->GetComponent<game::CellController>();
    }
    game::BaseMergeable* PieceIn(MergeableType k, int i) { return Cell(k, i).mergeable(); }
    // A piece placed at once by the portal, as a restore or a merge does.
    game::BaseMergeable* Place(MergeableType k, int i, int subType, int level) {
        // The last argument turns the throw off. The piece is read back from the cell, and it may
        // be a reused instance instead of a new one.
        Portal().GetNewObject(level, &Cell(k, i), subType, false);
        return PieceIn(k, i);
    }

    // The sounds playing now: each clip's name and where it plays.
    std::vector<std::pair<std::string, Vector3>> PlayingSounds() {
        std::vector<std::pair<std::string, Vector3>> out;
        for (const auto& p : deps->objectPool->Instances()) {
            auto* s = dynamic_cast<game::AudioSourcePlayer*>(p.get());
            // Pooled instances outlive their sounds, so inactive or silent ones are skipped; the
            // null checks come before the reads that rely on them.
            if (!s || !s->object().ActiveInHierarchy() || !s->source || !s->source->IsPlaying() || !s->source->clip)
                continue;
            out.emplace_back(s->source->clip->name, s->transform().Position());
        }
        return out;
    }
    // Where the one sound of that clip plays; fails when it is not playing exactly once.
    Vector3 SoundAt(const std::string& clip) {
        std::vector<Vector3> at;
        for (const auto& [name, pos] : PlayingSounds())
            if (name == clip) at.push_back(pos);
        EXPECT_EQ(at.size(), 1u) << clip;
        // The far-off position keeps the caller running after the recorded failure, yet matches no
        // place on the board.
        return at.empty() ? Vector3(1e6f) : at.front();
    }

    Vector2 ScreenOf(const Vector3& p) {
        Vector3 s = world.MainCamera()->WorldToScreenPoint(p);
        return {s.x, s.y};
    }
    Vector2 ScreenOf(const std::string& path) { return ScreenOf(world.Find(path)->transform().Position()); }
    Vector2 Sky() { return {540, 1900}; }

    void Press(Vector2 p) {
        world.pointer().Down(p);
        Step();
    }
    void MoveTo(Vector2 p, int frames = 6) {
        // The start is read once, so steps are equal: 60 pixels over 6 frames moves 10 a frame,
        // and the last step lands on the target.
        Vector2 from = world.pointer().Position();
        for (int i = 1; i <= frames; ++i) {
            world.pointer().Move(from + (p - from) * (float(i) / float(frames)));
            Step();
        }
    }
    void Release(Vector2 p) {
        world.pointer().Up(p);
        Step();
    }
    void Tap(Vector2 p) {
        Press(p);
        Release(p);
    }
    void Drag(Vector2 a, Vector2 b) {
        Press(a);
        MoveTo(b);
        Release(b);
    }

    // Counts save writes from here on: every write fails into the log from now on.
    struct WriteCounter {
        // A plain file stands where a parent directory would be needed, so saves cannot be
        // written. The log capture, being a member, is already running when this body starts.
        explicit WriteCounter(const testing_support::TempDir& d) {
            testing_support::WriteFile(d.File("blocker"), "x");
            engine::DataDir::Override(d.File("blocker") + "/data");
        }
        int Writes() const {
            int n = 0;
            // Searching backwards from position 0 can match only at the start, so this is a prefix
            // test.
            for (const auto& l : log.Lines())
                if (l.level == engine::LogLevel::Error && l.text.rfind("Could not write save file", 0) == 0) ++n;
            return n;
        }
        engine::Log::Capture log;
    };
};

}  // namespace board_test
