/*
 * Plays a script by making at most one pointer call per frame. Feed runs once before each world
 * step; when the current step has used up its frames, Begin resolves the next one's targets to
 * screen pixels. An object therefore has to exist when its step begins, not when the script loads,
 * and a target that moves afterwards is not followed.
 */
#include "app/ScriptPlayer.h"

#include "engine/Camera.h"
#include "engine/Transform.h"
#include "engine/ui/RectTransform.h"

namespace app {

using engine::Vector2;

bool ResolveTarget(engine::World& world, const ScriptTarget& t, Vector2& out, std::string& error) {
    if (t.isPoint) {
        out = t.point;
        return true;
    }
    engine::SceneObject* obj = world.Find(t.path);
    if (!obj) return error = "script target \"" + t.path + "\" names no object", false;
    // A UI element (a menu button, a HUD panel) is aimed at the centre of its rectangle.
    if (auto* rect = obj->GetComponent<engine::RectTransform>()) {
        out = rect->ScreenRect().Center();
        return true;
    }
    engine::Camera* cam = world.MainCamera();
    if (!cam) return error = "no main camera to aim at \"" + t.path + "\"", false;
    engine::Vector3 s = cam->WorldToScreenPoint(obj->transform().Position());
    out = Vector2(s.x, s.y);
    return true;
}

int64_t ScriptPlayer::TotalFrames() const {
    int64_t n = 0;
    for (const auto& s : steps_) n += StepFrames(s);
    return n;
}

bool ScriptPlayer::Begin(engine::World& world, const ScriptStep& s, std::string& error) {
    if (s.kind != ScriptStep::Wait && !ResolveTarget(world, s.targets->a, a_, error)) return false;
    if (s.kind == ScriptStep::Drag && !ResolveTarget(world, s.targets->b, b_, error)) return false;
    // A move starts where the last pointer event left the cursor, or at (0, 0) if there was none.
    from_ = cursor_;
    frame_ = 0;
    length_ = StepFrames(s);
    return true;
}

bool ScriptPlayer::Feed(engine::World& world, std::string& error) {
    // A loop, because a wait of 0 frames is over as soon as it begins. Once the steps run out,
    // further calls succeed and send nothing.
    while (frame_ >= length_) {
        if (next_ >= steps_.size()) return true;
        current_ = next_++;
        if (!Begin(world, steps_[current_], error)) return false;
    }
    const ScriptStep& s = steps_[current_];
    const int64_t i = frame_++;
    auto along = [](Vector2 from, Vector2 to, int64_t k, int64_t n) { return from + (to - from) * (float(k) / float(n)); };
    auto& p = world.pointer();
    switch (s.kind) {
        case ScriptStep::Wait: return true;
        case ScriptStep::Press: p.Down(cursor_ = a_); break;
        case ScriptStep::Release: p.Up(cursor_ = a_); break;
        case ScriptStep::Tap:
            if (i == 0)
                p.Down(cursor_ = a_);
            else
                p.Up(cursor_ = a_);
            break;
        // Counting from i + 1 makes the first frame move already and the last land on the target:
        // 4 frames from x = 0 to 100 give 25, 50, 75, 100. A drag uses plain i, since its frame 0
        // is the press.
        case ScriptStep::Move: p.Move(cursor_ = along(from_, a_, i + 1, s.frames)); break;
        case ScriptStep::Drag:
            if (i == 0)
                p.Down(cursor_ = a_);
            else if (i <= s.frames)
                p.Move(cursor_ = along(a_, b_, i, s.frames));
            else
                p.Up(cursor_ = b_);
            break;
    }
    return true;
}

}  // namespace app
