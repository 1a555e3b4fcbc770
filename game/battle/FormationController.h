#pragma once
// A development aid for trying formation shapes: lays out copies of one template in test
// shapes. Placed in a scene it builds the sphere layout at its first frame; the other layouts
// are there to call by hand. The game's own formation is PlayerFormation.
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/SceneObject.h"

namespace game {

class FormationController : public engine::Component {
public:
    engine::TemplateRef pointTemplate;  // carries a mesh renderer, coloured by the sphere layout

    void OnFirstFrame() override { SphereFormation(10, 3, 7); }

    // numberOfPoints green copies on a half circle in the xy plane, from (radius, 0, 0) over
    // (0, radius, 0) to (-radius, 0, 0), under a new "SphereContainer". One point divides by
    // zero in the angle step; nothing calls it so.
    std::vector<engine::SceneObject*> HalfCircleFormation(int numberOfPoints, int radius);
    // The half circle, then numberOfMeridians - 1 copies of it turned about the x axis in the
    // palette's colours (its first point left out each time).
    void SphereFormation(int numberOfPoints, int radius, int numberOfMeridians);
    void CircleFormation();
    void SquareFormation();
    void SpiralFormation();
    void TriangleFormation();

    // Every copy made so far, in the order made.
    const std::vector<engine::Ref<engine::SceneObject>>& Copies() const { return copies_; }

private:
    engine::SceneObject* Point(const engine::Vector3& at, engine::SceneObject* container = nullptr);
    static void Paint(engine::SceneObject& point, const engine::Color& c);

    std::vector<engine::Ref<engine::SceneObject>> copies_;
};

}  // namespace game
