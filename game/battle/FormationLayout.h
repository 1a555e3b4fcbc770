#pragma once
// The formation's slot layouts and its nearest-first choices, on plain positions. A slot is an
// offset along the world axes from the formation root, with y = 0.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/Math.h"

namespace game {

enum class FormationType : int32_t { triangle = 0, circle = 1, square = 2 };

struct FormationLayout {
    // The triangle ends after this many rows: 1 + 2 + ... + 10 = 55 slots.
    static constexpr int kTriangleRows = 10;

    // Appends the slots of `type` for n fighters, in the order they are made.
    static void Append(FormationType type, int n, std::vector<engine::Vector3>& slots);
    // Rows of 1, 2, 3... slots 1.5 apart, rows 1.5 apart towards +z; min(n, 55) slots, at
    // least 1.
    static void AppendTriangle(int n, std::vector<engine::Vector3>& slots);
    // A half circle of radius 5 on the root's -z side, from (5, 0, 0) to (-5, 0, 0).
    static void AppendHalfCircle(int n, std::vector<engine::Vector3>& slots);
    // Three columns 2 apart, rows 2 apart towards +z, the root at the corner.
    static void AppendSquare(int n, std::vector<engine::Vector3>& slots);

    // The slot nearest `from` (slots taken as offsets from `root`), removed from `slots`; the
    // later slots move up one place. None when `slots` is empty.
    static std::optional<engine::Vector3> TakeNearestSlot(const engine::Vector3& from, const engine::Vector3& root,
                                                          std::vector<engine::Vector3>& slots);

    // Index of the smallest of distance(0) .. distance(n - 1); the test is strict, so of equal
    // distances the first wins. -1 when n is 0.
    template <class Distance>
    static int IndexOfNearest(size_t n, Distance distance) {
        if (n == 0) return -1;
        size_t best = 0;
        float bestDistance = distance(size_t{0});
        for (size_t i = 1; i < n; ++i) {
            const float d = distance(i);
            if (d < bestDistance) {
                best = i;
                bestDistance = d;
            }
        }
        return static_cast<int>(best);
    }
};

}  // namespace game
