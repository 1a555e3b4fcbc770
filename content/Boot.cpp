#include "content/Boot.h"

#include "content/analytics/Analytics.h"
#include "content/Layers.h"
#include "content/battle/Battle.h"
#include "content/board/Board.h"
#include "content/GameAssets.h"
#include "content/presentation/Presentation.h"
#include "content/ui/Ui.h"
#include "content/ui/WeaponCardsUi.h"
#include "engine/Camera.h"
#include "engine/Transform.h"
#include "engine/audio/Audio.h"
#include "engine/physics/Physics.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/analytics/SocialNetworkSdk.h"
#include "game/core/AudioSourcePlayer.h"
#include "game/core/Deps.h"
#include "game/core/GameManager.h"
#include "game/core/InputManager.h"
#include "game/battle/FightEnergyManager.h"
#include "game/battle/LevelController.h"
#include "game/core/ObjectPool.h"
#include "game/presentation/CameraController.h"
#include "game/presentation/UIController.h"
#include "game/presentation/UIMenusController.h"

namespace content {

namespace {

engine::TemplateRef AudioSourcePlayerTemplate() {
    static const engine::TemplateRef t = engine::MakeTemplate("AudioSourcePlayer", [](engine::SceneObject& root) {
        auto& source = root.AddComponent<engine::AudioSource>();
        auto& player = root.AddComponent<game::AudioSourcePlayer>();
        player.source = &source;
    });
    return t;
}

}  // namespace

engine::TemplateRef MakeLevelTemplate() {
    static const engine::TemplateRef t = engine::MakeTemplate("Level", [](engine::SceneObject& root) {
        auto& level = root.AddComponent<game::LevelController>();
        BuildBoard(root, level);
        BuildBattle(root, level, RunDeps());
        if (engine::SceneObject* portal = root.Find("EnemyIsland/EnemyPortal")) AddPortalDestruction(*portal, RunDeps());
    });
    return t;
}

void BuildLevelScene(engine::World& w, const std::shared_ptr<game::Deps>& deps) {
    using namespace engine;
    ApplyLayerTable();
    // The level's loose bodies (the fallen, dropped weapons) only rest on the ground and on
    // each other: half the solver's usual passes hold them. A living ragdoll's joints keep
    // their config's own.
    Physics::SetSolverIterations(5);

    SceneObject& cam = w.CreateObject("Main Camera");
    cam.AddComponent<Camera>();
    cam.transform().SetPosition({0, 12, -10});
    cam.transform().LookAt({0, 0, 0});
    PlaceMainCamera(cam);
    BuildCameraRig(w, cam, deps);

    // Screen-space UI: the UI root and its panels, and the weapon cards' strip under the menus.
    UiScene ui = BuildUI(w, deps);
    RectTransform& cardStrip = BuildWeaponCards(*ui.canvas, deps);
    ui.menus->SetSiblingIndex(static_cast<int>(ui.canvas->Children().size()) - 1);
    if (SceneObject* rig = w.Find("CameraController"))
        if (auto* camera = rig->GetComponent<game::CameraController>()) ShowBattleHudOnBattleMode(ui, *camera);
    // Press, drags and release of the UI, before the board's input reads the pointer.
    w.CreateObject("EventSystem").AddComponent<EventSystem>();

    SceneObject& fightEnergy = w.CreateObject("FightEnergyManager");
    fightEnergy.AddComponent<game::FightEnergyManager>().deps = deps;

    ui.root->Menus = &BuildMenus(*ui.menus, deps);

    SceneObject& poolObject = w.CreateObject("ObjectPool");
    auto& pool = poolObject.AddComponent<game::ObjectPool>();
    pool.deps = deps;
    pool.startAmount = 4;
    pool.templates.push_back(AudioSourcePlayerTemplate());
    AddPresentationPoolTemplates(pool.templates);
    AddBattlePoolTemplates(pool.templates);
    AddUiPoolTemplates(pool.templates);

    SceneObject& inputObject = w.CreateObject("InputManager");
    auto& input = inputObject.AddComponent<game::InputManager>();
    input.deps = deps;
    input.rayDistance = 200;
    input.blockInput.push_back(&cardStrip);
    input.raycastMask = kPointerMask;

    // The scene root runs first whatever the object order (execution order -500).
    SceneObject& root = w.CreateObject("GameManager");
    auto& gm = root.AddComponent<game::GameManager>();
    gm.deps = deps;
    gm.levelTemplate = MakeLevelTemplate();

    AddAnalyticsController(w, deps);
}

void Boot(engine::World& world) {
    // Assets are made once per run and outlive every reload of the level scene.
    std::shared_ptr<game::Deps> deps = MakeGameAssets();
    game::SocialNetworkSdk::UseSettings(SocialNetworkAppSettings());
    world.SetSceneBuilder([deps](engine::World& w) { BuildLevelScene(w, deps); });
    world.LoadSceneNow();
}

}  // namespace content
