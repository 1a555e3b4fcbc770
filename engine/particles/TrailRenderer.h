#pragma once
// A trail behind a moving object: the object's position is recorded after every frame and
// each point lives `time` seconds of game time. Drawn as a camera-facing ribbon that narrows
// and fades towards its tail.
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class TrailRenderer : public Component {
public:
    struct Point {
        Vector3 position;
        double time;  // game time at which it was recorded
    };

    float width = 0.2f;
    Color color{1, 1, 1, 0.8f};
    float time = 0.4f;               // seconds each point lives
    float minVertexDistance = 0.05f;  // a new point only after moving this far

    const std::vector<Point>& Points() const { return points_; }
    // Forgets the history (e.g. when a pooled object is placed somewhere new).
    void Clear() { points_.clear(); }

    void OnEnable() override;
    void OnAfterFrame() override;
    void OnDisable() override { Clear(); }

private:
    std::vector<Point> points_;
};

}  // namespace engine
