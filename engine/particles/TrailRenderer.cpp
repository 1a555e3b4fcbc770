#include "engine/particles/TrailRenderer.h"

#include "engine/Time.h"
#include "engine/Transform.h"

namespace engine {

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
