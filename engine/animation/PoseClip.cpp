/*
 * Builds keyframed bone tracks and reads rotations back from them at a given time. Keys are
 * inserted in time order, which the binary search in sampling depends on. A sample finds the keys
 * on either side of the time and turns from one to the other; a looping clip also does this across
 * the gap between its last key and its first.
 */
#include "engine/animation/PoseClip.h"

#include <algorithm>
#include <cmath>

namespace engine {

void PoseClip::AddKey(const std::string& bone, float time, const Quaternion& rotation) {
    auto track = std::find_if(tracks.begin(), tracks.end(), [&](const BoneTrack& t) { return t.bone == bone; });
    if (track == tracks.end()) {
        tracks.push_back({bone, {}});
        // push_back can move the tracks and invalidate the iterator, so it is taken again.
        track = tracks.end() - 1;
    }
    auto at = std::upper_bound(track->keys.begin(), track->keys.end(), time,
                               [](float t, const PoseKey& k) { return t < k.time; });
    // A key lands after those of equal time, so the one added last applies from that time on.
    track->keys.insert(at, {time, rotation});
}

float PoseClip::ClipTime(float time) const {
    if (!loop || length <= 0) return time;
    time = std::fmod(time, length);
    // fmod keeps the sign: in a 2 s loop, -0.5 stays -0.5 and becomes 1.5 here.
    return time < 0 ? time + length : time;
}

Quaternion PoseClip::SampleAt(const BoneTrack& track, float time) const {
    const auto& keys = track.keys;
    if (keys.empty()) return math::Identity();
    if (keys.size() == 1) return keys.front().rotation;
    const bool wraps = loop && length > 0;
    const PoseKey& first = keys.front();
    const PoseKey& last = keys.back();
    const PoseKey* a;
    const PoseKey* b;
    float span, into;
    if (time < first.time || time >= last.time) {
        if (!wraps) return time < first.time ? first.rotation : last.rotation;
        // Across the wrap: from the last key to the first key of the next cycle.
        a = &last;
        b = &first;
        // With length 2 and keys at 0.25 and 1.5 the gap is 0.75; time 0.1 is 0.6 into it, a
        // fraction of 0.8.
        span = length - last.time + first.time;
        into = time >= last.time ? time - last.time : time + length - last.time;
    } else {
        auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                     [](float t, const PoseKey& k) { return t < k.time; });
        // The time lies in [first, last) here, so next is neither begin nor end and next - 1 is
        // valid.
        b = &*next;
        a = &*(next - 1);
        span = b->time - a->time;
        into = time - a->time;
    }
    float f = span > 0 ? math::Clamp01(into / span) : 1.0f;
    if (ease == PoseEase::Smooth) f = f * f * (3 - 2 * f);
    return glm::slerp(a->rotation, b->rotation, f);
}

}  // namespace engine
