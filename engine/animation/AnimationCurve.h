#pragma once
// A curve of keys (time, value, tangents) evaluated by cubic Hermite interpolation between
// neighbouring keys and held flat outside the key range. Key values may be rewritten at run
// time (the board's throw reshapes one shared curve per throw).
#include <cstddef>
#include <initializer_list>
#include <vector>

namespace engine {

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;   // slope arriving at the key
    float outTangent = 0;  // slope leaving the key
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    AnimationCurve(std::initializer_list<Keyframe> keys);

    // Straight line from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    float Evaluate(float time) const;

    int Length() const { return static_cast<int>(keys_.size()); }
    const Keyframe& Key(int index) const { return keys_[static_cast<size_t>(index)]; }
    // Rewrites one key's value; time and tangents stay. Out-of-range indices are ignored.
    void SetKeyValue(int index, float value);
    // Replaces a whole key, keeping the keys ordered by time; returns its new index.
    int MoveKey(int index, const Keyframe& key);
    // Inserts a key in time order; returns its index.
    int AddKey(const Keyframe& key);
    void RemoveKey(int index);

private:
    std::vector<Keyframe> keys_;
};

}  // namespace engine
