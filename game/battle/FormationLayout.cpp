#include "game/battle/FormationLayout.h"

#include <algorithm>
#include <numbers>

namespace game {

using engine::Vector3;

void FormationLayout::Append(FormationType type, int n, std::vector<Vector3>& slots) {
    switch (type) {
        case FormationType::triangle: AppendTriangle(n, slots); return;
        case FormationType::circle: AppendHalfCircle(n, slots); return;
        case FormationType::square: AppendSquare(n, slots); return;
    }
}

void FormationLayout::AppendTriangle(int n, std::vector<Vector3>& slots) {
    // Even an empty formation gets its first slot; the slot that makes the total n ends it.
    const int count = std::clamp(n, 1, kTriangleRows * (kTriangleRows + 1) / 2);
    int made = 0;
    for (int r = 1; r <= kTriangleRows; ++r)
        for (int m = 1; m <= r; ++m) {
            slots.emplace_back(-r + 1.5f * m, 0.0f, 1.5f * (r - 1));
            if (++made == count) return;
        }
}

void FormationLayout::AppendHalfCircle(int n, std::vector<Vector3>& slots) {
    // The angle step divides by n - 1; a lone fighter takes the first slot of every larger
    // half circle, (5, 0, 0), rather than an angle that is not a number.
    if (n == 1) {
        slots.emplace_back(5.0f, 0.0f, 0.0f);
        return;
    }
    for (int i = 0; i < n; ++i) {
        const float a = static_cast<float>(i) * -std::numbers::pi_v<float> / static_cast<float>(n - 1);
        slots.emplace_back(5.0f * std::cos(a), 0.0f, 5.0f * std::sin(a));
    }
}

void FormationLayout::AppendSquare(int n, std::vector<Vector3>& slots) {
    for (int k = 0; k < n; ++k) slots.emplace_back(2.0f * (k % 3), 0.0f, 2.0f * (k / 3));
}

std::optional<Vector3> FormationLayout::TakeNearestSlot(const Vector3& from, const Vector3& root,
                                                       std::vector<Vector3>& slots) {
    const int best = IndexOfNearest(slots.size(), [&](size_t i) { return glm::distance(from, root + slots[i]); });
    if (best < 0) return std::nullopt;
    const Vector3 slot = slots[best];
    slots.erase(slots.begin() + best);
    return slot;
}

}  // namespace game
