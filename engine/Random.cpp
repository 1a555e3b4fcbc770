/*
 * Draws every value from one generator with a fixed starting seed, so the same calls in the same
 * order repeat their results.
 */
#include "engine/Random.h"

namespace engine {

std::mt19937& Random::Gen() {
    static std::mt19937 gen(12345u);
    return gen;
}

void Random::Seed(uint32_t seed) { Gen().seed(seed); }

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    // The distribution includes both ends, hence the minus one.
    std::uniform_int_distribution<int> d(min, maxExclusive - 1);
    return d(Gen());
}

float Random::Range(float min, float max) {
    if (max < min) std::swap(min, max);
    // 24 random bits mapped onto [0, 1] with both ends reachable.
    uint32_t bits = Gen()() >> 8;
    float t = static_cast<float>(bits) / static_cast<float>((1u << 24) - 1u);
    return min + (max - min) * t;
}

Vector3 Random::InsideUnitSphere() {
    // Redraws points outside the sphere, keeping the spread even; about 52% pass.
    for (;;) {
        Vector3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

}  // namespace engine
