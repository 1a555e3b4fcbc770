#pragma once
// The one shared random generator of the engine; seedable for tests and scripted runs.
#include <cstdint>
#include <random>

#include "engine/Math.h"

namespace engine {

class Random {
public:
    static void Seed(uint32_t seed);
    // Integer in [min, maxExclusive); returns min when the range is empty.
    static int Range(int min, int maxExclusive);
    // Float in [min, max], both ends included.
    static float Range(float min, float max);
    // A point inside (or on) the unit sphere.
    static Vector3 InsideUnitSphere();

private:
    static std::mt19937& Gen();
};

}  // namespace engine
