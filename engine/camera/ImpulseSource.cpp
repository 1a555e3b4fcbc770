/*
 * Keeps a list of running shakes per source and sums them into one offset and rotation on request.
 * A shake stores just its start, force and phase; its motion is computed from its age, so the
 * result depends on the time passed in and not on the step rate. Enabled sources register in one
 * list shared by all worlds, which is filtered by world when read.
 */
#include "engine/camera/ImpulseSource.h"

#include <cmath>

#include "engine/World.h"
#include "engine/camera/EnabledList.h"

namespace engine {

namespace {
EnabledList<ImpulseSource>& Sources() {
    static EnabledList<ImpulseSource> sources;
    return sources;
}
constexpr float kTau = 6.2831853f;
}  // namespace

void ImpulseSource::OnEnable() { Sources().Add(this); }

void ImpulseSource::OnDisable() {
    Sources().Remove(this);
    // Shakes still running are dropped, so they do not resume when the source is enabled again.
    impulses_.clear();
}

void ImpulseSource::ListEnabled(const World& world, std::vector<ImpulseSource*>& out) {
    Sources().List(world, out);
}

void ImpulseSource::GenerateImpulse(float force) {
    if (force <= 0 || duration <= 0) return;
    // Golden-ratio steps spread successive shakes' phases apart.
    const float phase = std::fmod(static_cast<float>(count_++) * 0.618034f, 1.0f) * kTau;
    impulses_.push_back({world().time().time, force, phase});
}

float ImpulseSource::Envelope(float age) const {
    if (age < 0 || age >= duration) return 0;
    if (attack > 0 && age < attack) return age / attack;
    // With duration 0.6 and attack 0.03, age 0.315 is halfway through the decay and gives 0.25.
    const float rest = (age - attack) / std::max(duration - attack, 1e-4f);
    return (1 - rest) * (1 - rest);
}

ImpulseSource::Shake ImpulseSource::Evaluate(double now) {
    Shake s;
    // Ended shakes go before the sum; erasing keeps the vector's capacity, so reserved room stays.
    impulses_.erase(std::remove_if(impulses_.begin(), impulses_.end(),
                                   [&](const Impulse& i) { return now - i.start >= duration; }),
                    impulses_.end());
    for (const Impulse& i : impulses_) {
        const float age = static_cast<float>(now - i.start);
        const float k = i.force * Envelope(age);
        const float w = kTau * frequency * age;
        const Vector3 wobble{std::sin(w + i.phase), std::sin(w * 1.31f + i.phase * 2.1f),
                             std::sin(w * 0.73f + i.phase * 3.7f)};
        s.offset += wobble * (k * positionAmplitude);
        // x and y are swapped so that sideways motion goes with yaw and vertical motion with
        // pitch.
        s.angles += Vector3(wobble.y, wobble.x, wobble.z * 0.5f) * (k * rotationAmplitude);
    }
    return s;
}

}  // namespace engine
