#pragma once
// An animation controller: integer, float and trigger parameters addressed by ids made from
// names, and a small authored state machine. Each state stands for a clip with a length,
// a playback speed (optionally scaled by a float parameter), looping or not, and animation
// events at given clip times that are delivered to the components of the animator's object
// through OnAnimationEvent. Transitions fire on triggers (consuming them), optionally only
// while an integer parameter has a given value, or when a clip that does not loop has ended.
// A state may pose bones under the animator's object from a posed clip; a transition into
// it then cross-fades from the pose the bones had. Time is game time.
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/animation/PoseClip.h"

namespace engine {

class Transform;

struct AnimationEventKey {
    float time = 0;  // seconds into the clip
    std::string name;
};

struct AnimatorState {
    AnimatorState(std::string name_ = "", float length_ = 1, float speed_ = 1, int speedParameter_ = 0,
                  bool loop_ = true, std::vector<AnimationEventKey> events_ = {}, AnimationCurve scale_ = {})
        : name(std::move(name_)), length(length_), speed(speed_), speedParameter(speedParameter_), loop(loop_),
          events(std::move(events_)), scale(std::move(scale_)) {}
    std::string name;
    float length = 1;         // clip length in seconds
    float speed = 1;
    int speedParameter = 0;   // a float parameter id multiplying the speed; 0 = none
    bool loop = true;
    std::vector<AnimationEventKey> events;
    // Optional pose: a uniform scale of the object over the clip time, times its scale when the
    // animator was first enabled. Empty curve: the state leaves the scale alone.
    AnimationCurve scale;
    // Optional pose: the clip's bones take its rotations at the state time. Bones posed by other
    // states of the controller but not by this clip go back to their rest rotation (as they were
    // when first found). No clip: the state leaves the bones alone.
    PoseClipRef pose;

    // A state that plays a posed clip, with the clip's length and looping.
    static AnimatorState Posed(std::string name, PoseClipRef clip, float speed = 1, int speedParameter = 0,
                               std::vector<AnimationEventKey> events = {});
};

struct AnimatorTransition {
    int from = -1;              // state index, or -1 for any state
    int to = 0;
    int trigger = 0;            // trigger id that fires it (ignored when onClipEnd)
    bool onClipEnd = false;     // fires when a clip that does not loop has ended
    int conditionParameter = 0; // an integer parameter id that must equal conditionValue; 0 = none
    int conditionValue = 0;
    float fade = -1;            // cross-fade seconds into the next state; below 0: the controller's
};

// Authored data of an animation controller, shared by every animator that uses it.
struct AnimatorController {
    std::string name;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    int defaultState = 0;
    float fade = 0;  // cross-fade seconds of a transition that names none
    // Values that float parameters read as until an animator sets them.
    std::vector<std::pair<int, float>> floatDefaults;

    int AddState(AnimatorState state);
    int StateIndex(const std::string& name) const;
    // From a state by name ("" for any state) to a state on a trigger name. Transitions are
    // tried in the order they were added; at most one fires per step.
    void AddTriggerTransition(const std::string& from, const std::string& to, const std::string& trigger,
                              float fade = -1);
    // As above, only while the integer parameter equals the value.
    void AddTriggerTransition(const std::string& from, const std::string& to, const std::string& trigger,
                              const std::string& integer, int value, float fade = -1);
    void AddEndTransition(const std::string& from, const std::string& to, float fade = -1);
    void SetFloatDefault(const std::string& name, float value);
    float FloatDefault(int id) const;
};
using AnimatorControllerRef = std::shared_ptr<const AnimatorController>;

class Animator : public Component {
public:
    // Stable for the whole run: the same name always gives the same id.
    static int StringToHash(const std::string& name);

    void SetController(AnimatorControllerRef controller);

    void SetInteger(int id, int value) { ints_[id] = value; }
    int GetInteger(int id) const;
    void SetFloat(int id, float value) { floats_[id] = value; }
    float GetFloat(int id) const;
    // A trigger stays set until a transition consumes it or it is reset.
    void SetTrigger(int id);
    void ResetTrigger(int id);
    bool GetTrigger(int id) const;
    // How often a trigger was set, and how often a transition consumed it (for tests and tools).
    int TriggerSetCount(int id) const;
    int TriggerConsumedCount(int id) const;

    void SetInteger(const std::string& n, int v) { SetInteger(StringToHash(n), v); }
    void SetFloat(const std::string& n, float v) { SetFloat(StringToHash(n), v); }
    void SetTrigger(const std::string& n) { SetTrigger(StringToHash(n)); }

    // The state machine.
    std::string CurrentStateName() const;
    float StateTime() const { return stateTime_; }
    // Advances the machine by dt seconds of game time (the world's animator pass does this).
    void Advance(float dt);

    void OnEnable() override;

protected:
    SystemPass Pass() const override { return SystemPass::Animators; }
    void OnSystemStep() override;

private:
    // A bone posed by some state of the controller, found once under the animator's object.
    struct BoneBinding {
        Ref<Transform> bone;
        Quaternion rest{1, 0, 0, 0};    // its rotation when first found
        Quaternion from{1, 0, 0, 0};    // its rotation when the running cross-fade began
        Quaternion target{1, 0, 0, 0};  // this step's pose
    };

    void Enter(int state, float fade = 0);
    void Step(float dt);
    void ApplyPose();
    void ApplyBones(const AnimatorState& s);
    // Finds the bones of every posed state under the object: when the controller is set and
    // when the animator is enabled, never per frame.
    void ResolveBones();
    void ReserveParameters();
    void ReserveEventTargets();
    void FireEvents(float from, float to, bool includeFrom);
    float FadeOf(const AnimatorTransition& t) const { return t.fade < 0 ? controller_->fade : t.fade; }
    bool TakeTriggeredTransition();

    AnimatorControllerRef controller_;
    std::unordered_map<int, int> ints_;
    std::unordered_map<int, float> floats_;
    std::unordered_map<int, bool> triggers_;
    int triggersOn_ = 0;  // of triggers_ set
    std::unordered_map<int, int> setCounts_;
    std::unordered_map<int, int> consumedCounts_;
    int current_ = -1;
    float stateTime_ = 0;
    bool justEntered_ = false;
    Vector3 baseScale_{1, 1, 1};
    bool baseScaleKnown_ = false;

    // Posing: the bones of every posed state, and per state the bone of each clip track
    // (-1: not found), flat, starting at stateTracks_[state].
    std::vector<BoneBinding> bones_;
    std::vector<int> trackBones_;
    std::vector<int> stateTracks_;
    float fadeTime_ = 0;
    float fadeLength_ = 0;
    // Reused by event delivery so that a step that fires events does not allocate.
    std::vector<Ref<Component>> eventTargets_;
};

}  // namespace engine
