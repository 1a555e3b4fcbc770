/*
 * Builds test shapes by instantiating one template at computed positions. Every layout places its
 * copies through Point, which records them, and nothing here removes them, so layouts called in
 * turn pile up. The sphere is built on the half circle: it reads back the positions of the
 * returned points and turns them about the x axis.
 */
#include "game/battle/FormationController.h"

#include <cmath>

#include "engine/Material.h"
#include "engine/Transform.h"
#include "engine/World.h"

namespace game {

using engine::Color;
using engine::SceneObject;
using engine::Vector3;

namespace {
const Color kGreen{0, 1, 0, 1};
const Color kPalette[4] = {{0, 0, 0, 1}, {0, 0, 1, 1}, {1, 0, 0, 1}, {1, 235.0f / 255.0f, 4.0f / 255.0f, 1}};
constexpr float kPi = 3.14159265f;
constexpr float kTwoPi = 6.2831855f;
// A tenth of a full turn, 36 degrees, in radians.
constexpr float kPolygonStep = 0.628318f;
}  // namespace

// Returns null without a template, and then nothing is recorded; callers that use the result must
// check it.
SceneObject* FormationController::Point(const Vector3& at, SceneObject* container) {
    if (!pointTemplate) return nullptr;
    SceneObject& p = world().Instantiate(pointTemplate, at, engine::Quaternion(1, 0, 0, 0));
    if (container) p.transform().SetParent(&container->transform(), true);
    copies_.push_back(&p);
    return &p;
}

void FormationController::Paint(SceneObject& point, const Color& c) {
    if (auto* r = point.GetComponentInChildren<engine::MeshRenderer>(true)) r->MaterialInstance().SetMainColor(c);
}

std::vector<SceneObject*> FormationController::HalfCircleFormation(int numberOfPoints, int radius) {
    std::vector<SceneObject*> points;
    // Made before the count is checked, so a count of 0 still leaves an empty container.
    SceneObject& container = world().CreateObject("SphereContainer");
    if (numberOfPoints <= 0) return points;
    for (int d = 0; d < numberOfPoints; ++d) {
        // Dividing by n - 1 puts a point on both ends: 10 points stand 20 degrees apart, the last
        // at 180.
        const float a = float(d) * kPi / float(numberOfPoints - 1);
        SceneObject* p = Point(Vector3(float(radius) * std::cos(a), float(radius) * std::sin(a), 0), &container);
        if (!p) continue;
        Paint(*p, kGreen);
        points.push_back(p);
    }
    return points;
}

void FormationController::SphereFormation(int numberOfPoints, int radius, int numberOfMeridians) {
    std::vector<SceneObject*> points = HalfCircleFormation(numberOfPoints, radius);
    SceneObject* container = world().Find("SphereContainer");
    if (numberOfMeridians < 2) return;
    for (int w = 1; w < numberOfMeridians; ++w) {
        const float theta = float(w) / float(numberOfMeridians) * kTwoPi;
        // The palette repeats after four copies: with 7 meridians, w = 5 is black again, like w =
        // 1.
        const Color& c = kPalette[(w - 1) % 4];
        const float cs = std::cos(theta), sn = std::sin(theta);
        // Point 0 lies on the x axis, so turning it would only stack copies on the same spot.
        for (size_t i = 1; i < points.size(); ++i) {
            const Vector3 p = points[i]->transform().Position();
            if (SceneObject* copy = Point(Vector3(p.x, p.y * cs - p.z * sn, p.y * sn + p.z * cs), container))
                Paint(*copy, c);
        }
    }
}

// Each step adds a 1.5 long side turned 36 degrees further, so the ten points form a closed
// decagon that starts at (1.5, 0, 0) and ends back at about the origin.
void FormationController::CircleFormation() {
    Vector3 at(0);
    for (int i = 0; i < 10; ++i) {
        at += Vector3(1.5f * std::cos(kPolygonStep * float(i)), 1.5f * std::sin(kPolygonStep * float(i)), 0);
        Point(at);
    }
}

void FormationController::SquareFormation() {
    // Column k % 3, row k / 3: the tenth point, k = 9, starts a fourth row at (0, 3.75, 0).
    for (int k = 0; k < 10; ++k) Point(Vector3(2.0f * float(k % 3), 1.25f * float(k / 3), 0));
}

// The same decagon laid in the xz plane, rising 0.5 per point: 25 points make two and a half turns
// and end at y = 12.5.
void FormationController::SpiralFormation() {
    SceneObject& container = world().CreateObject("Container");
    Vector3 at(0);
    for (int i = 0; i < 25; ++i) {
        at += Vector3(1.5f * std::cos(kPolygonStep * float(i)), 0.5f, 1.5f * std::sin(kPolygonStep * float(i)));
        Point(at, &container);
    }
}

void FormationController::TriangleFormation() {
    SceneObject& container = world().CreateObject("Container");
    // Half the row's width is subtracted to centre it: row 3 gets x = -1, 0, 1 at y = -2. Ten rows
    // make 55 copies.
    for (int r = 1; r <= 10; ++r)
        for (int m = 1; m <= r; ++m) Point(Vector3(float(m - 1) - 0.5f * float(r - 1), -float(r - 1), 0), &container);
}

}  // namespace game
