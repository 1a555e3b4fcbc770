#pragma once
// A posed clip: keyframed local rotations of named bones over a length of time, looping or
// not. Shared, immutable data once built: every animator that plays it reads the same clip.
// Between two keys a bone turns by slerp (the short way round), the fraction shaped by the
// clip's ease; a looping clip runs from its last key back to its first across the wrap, a
// clip that does not loop holds its first and last keys outside them.
#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace engine {

enum class PoseEase : int {
    Linear = 0,
    Smooth,  // slow out of each key and slow into the next (smoothstep)
};

struct PoseKey {
    float time = 0;  // seconds into the clip
    Quaternion rotation{1, 0, 0, 0};
};

struct BoneTrack {
    std::string bone;  // a bone's name, or a path of names ("Pelvis/Chest") under the animator's object
    std::vector<PoseKey> keys;  // ordered by time
};

class PoseClip {
public:
    std::string name;
    float length = 1;  // seconds
    bool loop = true;
    PoseEase ease = PoseEase::Linear;
    std::vector<BoneTrack> tracks;

    PoseClip() = default;
    PoseClip(std::string name_, float length_, bool loop_, PoseEase ease_ = PoseEase::Linear)
        : name(std::move(name_)), length(length_), loop(loop_), ease(ease_) {}

    // Adds a key to the bone's track (made on first use), keeping the keys in time order.
    void AddKey(const std::string& bone, float time, const Quaternion& rotation);
    // The track's rotation at a clip time (wrapped into the clip when it loops).
    Quaternion Sample(const BoneTrack& track, float time) const { return SampleAt(track, ClipTime(time)); }
    // The same in two parts, so a pose wraps its time once for all of its tracks: the time
    // wrapped into the clip, and the track's rotation at such a time.
    float ClipTime(float time) const;
    Quaternion SampleAt(const BoneTrack& track, float clipTime) const;
};
using PoseClipRef = std::shared_ptr<const PoseClip>;

}  // namespace engine
