/*
 * Builds a small scene from a camera and one FormationController, which gets a template for its
 * points. The boot function installs the builder before it loads, because the load needs a builder
 * to run.
 */
#include "content/tools/FormationTool.h"

#include "content/Palette.h"
#include "engine/Camera.h"
#include "engine/Material.h"
#include "engine/Transform.h"
#include "game/battle/FormationController.h"

namespace content {

void BuildFormationToolScene(engine::World& w) {
    using namespace engine;
    SceneObject& cam = w.CreateObject("Main Camera");
    auto& camera = cam.AddComponent<Camera>();
    camera.background = content::palette::kToolBackdrop;
    // Slightly above and to the side, so the sphere's meridians read apart.
    cam.transform().SetPosition({5, 4, -9});
    cam.transform().LookAt({0, 1.2f, 0});

    // Made once and kept for the whole run, so building the scene again reuses the same template
    // and its look.
    static const TemplateRef point = MakeTemplate("Point", [](SceneObject& o) {
        auto& r = o.AddComponent<MeshRenderer>();
        r.mesh = MeshKind::Sphere;
        r.meshSize = {0.35f, 0.35f, 0.35f};
        r.SetSharedMaterial(MakeMaterial("Point", content::palette::kToolPoint));
    });
    w.CreateObject("FormationController").AddComponent<game::FormationController>().pointTemplate = point;
}

void BootFormationTool(engine::World& world) {
    world.SetSceneBuilder([](engine::World& w) { BuildFormationToolScene(w); });
    world.LoadSceneNow();
}

}  // namespace content
