#include "content/Boot.h"

#include "engine/Camera.h"
#include "engine/Material.h"
#include "engine/Transform.h"

namespace content {

namespace {
void BuildPlaceholderScene(engine::World& w) {
    using namespace engine;
    SceneObject& cam = w.CreateObject("Main Camera");
    cam.AddComponent<Camera>();
    cam.transform().SetPosition({0, 10, -8});
    cam.transform().LookAt({0, 0, 0});
    SceneObject& level = w.CreateObject("Level");
    SceneObject& board = w.CreateObject("Board", &level);
    auto& r = board.AddComponent<MeshRenderer>();
    r.mesh = MeshKind::Box;
    r.SetSharedMaterial(MakeMaterial("board", Color(0.4f, 0.6f, 0.3f)));
}
}  // namespace

void Boot(engine::World& world) {
    world.SetSceneBuilder(BuildPlaceholderScene);
    world.LoadSceneNow();
}

void ReportState(engine::World& world, nlohmann::ordered_json& out) {
    out["objects"] = world.ObjectCount();
}

}  // namespace content
