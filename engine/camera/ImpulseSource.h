#pragma once
// A source of camera shakes. Each GenerateImpulse(force) starts one shake whose size is
// proportional to the force and decays to nothing over `duration` seconds of game time; the
// camera brain adds the sum of all running shakes of its world's sources to the shown pose.
// The wobble is a few incommensurate sines per axis with phases of the source's own, so
// shakes never draw from the game's random generator.
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class ImpulseSource : public Component {
public:
    float positionAmplitude = 0.15f;  // world units per unit of force, at the peak
    float rotationAmplitude = 0.6f;   // degrees per unit of force, at the peak
    float frequency = 9;              // main wobbles per second
    float duration = 0.6f;            // seconds from the hit to rest
    float attack = 0.03f;             // seconds to the peak

    void GenerateImpulse(float force);
    // Room for `count` shakes running at once, so starting them allocates nothing.
    void Reserve(int count) { impulses_.reserve(count > 0 ? static_cast<size_t>(count) : 0); }

    // The summed shake at the world's current game time, in the camera's own axes.
    struct Shake {
        Vector3 offset{0, 0, 0};  // local x right, y up, z forward
        Vector3 angles{0, 0, 0};  // degrees: pitch, yaw, roll
    };
    Shake Evaluate(double now);
    int RunningImpulses() const { return static_cast<int>(impulses_.size()); }

    void OnEnable() override;
    void OnDisable() override;
    static void ListEnabled(const World& world, std::vector<ImpulseSource*>& out);

private:
    struct Impulse {
        double start = 0;
        float force = 0;
        float phase = 0;
    };
    float Envelope(float age) const;

    std::vector<Impulse> impulses_;
    uint32_t count_ = 0;
};

}  // namespace engine
