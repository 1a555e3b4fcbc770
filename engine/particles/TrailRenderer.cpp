#include "engine/particles/TrailRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/Time.h"
#include "engine/Transform.h"

namespace engine {

void TrailRenderer::OnEnable() {
    // At most a point a frame lives `time` seconds: room for that at up to 120 frames a second.
    const size_t most = static_cast<size_t>(std::ceil(std::max(time, 0.0f) * 120.0f)) + 2;
    if (points_.capacity() < most) points_.reserve(most);
}

void TrailRenderer::OnAfterFrame() {
    double now = Time::GameTime();
    size_t drop = 0;
    while (drop < points_.size() && now - points_[drop].time > time) ++drop;
    if (drop) points_.erase(points_.begin(), points_.begin() + drop);
    Vector3 p = transform().Position();
    if (!points_.empty() && glm::distance(points_.back().position, p) < minVertexDistance) return;
    points_.push_back({p, now});
}

}  // namespace engine
