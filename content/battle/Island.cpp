#include <memory>

#include "content/Layers.h"
#include "content/MeshParts.h"
#include "content/battle/Balance.h"
#include "content/battle/Battle.h"
#include "content/battle/Fighters.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/battle/EnemySpawner.h"
#include "game/battle/EnemyTrigger.h"
#include "game/battle/LevelController.h"
#include "game/battle/PlayerFormation.h"
#include "game/core/Deps.h"
#include "game/core/MergeList.h"

namespace content {

namespace {


// The island waits out of view beyond the board and slides in along z at start, stopping
// where its front edge meets the ground's far end. The whole fight stays in the camera's view.
//
// Its ground holds the largest army the board makes where the formation stops. The triangle's
// tip is the root and its rows grow towards the portal: 9 pieces of 4 fighters fill 8 rows,
// 10.5 deep and from 6.5 left of the root to 4 right of it. The root stops the settings'
// enemyPortalEndDist (12.5) short of the portal, so the back row stands 2 in front of it and
// the tip 0.6 in from the front edge; the left side keeps about a metre to spare.
constexpr float kIslandFrontZ = 7.1f;  // world: the far end of the board's ground
constexpr Vector3 kIslandSize{15.0f, 0.6f, 14.6f};
constexpr float kIslandEndZ = kIslandFrontZ + kIslandSize.z / 2;  // world, the island's centre
constexpr float kIslandStartZ = kIslandEndZ + 26.3f;  // the slide's length
constexpr Vector3 kSpawnZone{6.0f, 0, 3.2f};        // width along x, depth along z
constexpr float kSpawnZ = 9.4f - kIslandEndZ;       // zone centre, island space: 2.3 in from the front
constexpr float kPortalZ = 20.2f - kIslandEndZ;     // enemy portal, island space: 1.5 in from the back

engine::TemplateRef PieceTemplate(const game::Deps& deps, game::WeaponType type, int level) {
    for (const auto& chain : deps.mergeData)
        if (chain && !chain->IsUnit() && chain->GetSubType() == static_cast<int>(type) &&
            level < static_cast<int>(chain->mergeLevels.size()))
            return chain->mergeLevels[static_cast<size_t>(level)];
    return nullptr;
}

void BuildEnemyPortal(SceneObject& island, game::LevelController& level) {
    // A dark arch with a red vortex and spikes: nothing like the player's portal.
    SceneObject& p = island.world().CreateObject("EnemyPortal", &island);
    p.transform().SetLocalPosition({0, 0, kPortalZ});
    p.transform().SetLocalRotation(engine::math::Euler(0, 180, 0));
    MaterialRef rock = Mat("enemy portal rock", {0.16f, 0.13f, 0.16f});
    MaterialRef glow = Mat("enemy portal glow", {0.95f, 0.15f, 0.1f});
    MaterialRef bone = Mat("enemy portal spike", {0.85f, 0.8f, 0.7f});
    Part(p, "PillarL", MeshKind::Box, {-1.25f, 1.3f, 0}, {0.5f, 2.6f, 0.6f}, rock);
    Part(p, "PillarR", MeshKind::Box, {1.25f, 1.3f, 0}, {0.5f, 2.6f, 0.6f}, rock);
    Part(p, "Lintel", MeshKind::Box, {0, 2.75f, 0}, {3.1f, 0.45f, 0.65f}, rock);
    Part(p, "Vortex", MeshKind::Cylinder, {0, 1.35f, 0}, {2.0f, 0.06f, 2.4f}, glow, engine::math::Euler(90, 0, 0));
    Part(p, "SpikeL", MeshKind::Cone, {-1.25f, 2.95f, 0}, {0.35f, 0.8f, 0.35f}, bone);
    Part(p, "SpikeR", MeshKind::Cone, {1.25f, 2.95f, 0}, {0.35f, 0.8f, 0.35f}, bone);
    Part(p, "SpikeM", MeshKind::Cone, {0, 3.3f, 0}, {0.3f, 0.7f, 0.3f}, bone);
    SceneObject& fx = island.world().CreateObject("Embers", &p);
    fx.transform().SetLocalPosition({0, 1.3f, 0});
    auto& ps = fx.AddComponent<engine::ParticleSystem>();
    ps.loop = true;
    ps.playOnAwake = true;
    ps.emissionRate = 14;
    ps.startLifetime = {0.6f, 1.2f};
    ps.startSpeed = {0.3f, 0.8f};
    ps.startSize = {0.08f, 0.18f};
    ps.startColor = {1.0f, 0.35f, 0.1f, 1};
    ps.endColor = {0.5f, 0.05f, 0.05f, 0};
    ps.direction = {0, 1, 0};
    ps.spread = 0.6f;
    ps.shapeRadius = 0.9f;
    level.enemyPortal = &p.transform();
}

}  // namespace

void BuildBattle(SceneObject& levelRoot, game::LevelController& level, const std::shared_ptr<game::Deps>& deps) {
    engine::World& world = levelRoot.world();

    SceneObject& island = world.CreateObject("EnemyIsland", &levelRoot);
    island.transform().SetLocalPosition({0, 0, kIslandStartZ});
    island.AddComponent<engine::Rigidbody>().SetKinematic(true);
    Part(island, "Platform", MeshKind::Box, {0, -kIslandSize.y / 2 - 0.05f, 0}, kIslandSize, Mat("island", {0.5f, 0.44f, 0.36f}));
    Part(island, "Turf", MeshKind::Box, {0, -0.06f, 0}, {kIslandSize.x - 0.3f, 0.04f, kIslandSize.z - 0.3f},
         Mat("island turf", {0.36f, 0.5f, 0.3f}));
    // Rocks where no slot lies: the front corners beside the triangle's tip, the back right.
    MaterialRef rock = Mat("island rock", {0.45f, 0.42f, 0.4f});
    const float front = -kIslandSize.z / 2, back = kIslandSize.z / 2;
    Part(island, "Rock", MeshKind::Sphere, {-5.6f, 0.1f, front + 1.6f}, {1.1f, 0.7f, 1.0f}, rock);
    Part(island, "Rock2", MeshKind::Sphere, {6.3f, 0.05f, front + 2.4f}, {0.7f, 0.45f, 0.6f}, rock);
    Part(island, "Rock3", MeshKind::Sphere, {6.2f, 0.1f, back - 2.0f}, {1.0f, 0.6f, 0.9f}, rock);
    auto& ground = island.AddComponent<engine::BoxCollider>();
    ground.size = kIslandSize;
    ground.center = {0, -kIslandSize.y / 2 - 0.05f, 0};

    // Only player fighters reach this volume (layers); it covers the island and a little of
    // the approach, so fighters arriving anywhere at the front are claimed by an enemy.
    SceneObject& trigger = world.CreateObject("EnemyTrigger", &island);
    trigger.SetLayer(LayerIndex(Layer::EnemyTrigger));
    auto& volume = trigger.AddComponent<engine::BoxCollider>();
    volume.SetTrigger(true);
    volume.size = {kIslandSize.x, 1.5f, kIslandSize.z + 1.0f};
    volume.center = {0, 0.75f, -0.5f};
    trigger.AddComponent<game::EnemyTrigger>().level = &level;

    SceneObject& parent = world.CreateObject("Enemies", &island);
    auto& spawner = island.AddComponent<game::EnemySpawner>();
    // Enemies are spawned at the level's first frame, while the island waits at its start.
    spawner.spawnZoneCenter = {0, 0, kIslandStartZ + kSpawnZ};
    spawner.spawnZoneBounds = kSpawnZone;
    spawner.enemyParent = &parent.transform();
    for (const EnemyKind& kind : EnemyKinds()) {
        game::EnemySettings s;
        s.enemyTemplate = EnemyTemplate(kind.look);
        s.settings = kind.settings;
        if (kind.startWeapon != game::WeaponType::melee) s.startWeapon = PieceTemplate(*deps, kind.startWeapon, kind.weaponLevel);
        spawner.enemies.push_back(s);
    }

    BuildEnemyPortal(island, level);
    level.spawner = &spawner;
    level.islandSettings.enemyIsland = &island.transform();
    level.islandSettings.enemyIslandZ = kIslandEndZ;

    // The formation's root starts on the unit field; it moves onto the front fighter at fight begin.
    SceneObject& formation = world.CreateObject("PlayerFormation", &levelRoot);
    formation.transform().SetLocalPosition({0, 0, 1.7f});
    auto& f = formation.AddComponent<game::PlayerFormation>();
    f.deps = deps;
    f.type = game::FormationType::triangle;
}

}  // namespace content
