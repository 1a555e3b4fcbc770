/*
 * Builds the battle half of a level: the enemy island with its ground, trigger volume, spawner and
 * portal, and the player's formation. Everything on the island is its child and placed in its
 * frame, so moving the island carries it all along. BuildBattle turns the world positions of the
 * look table into that frame, leaves the island at its waiting place and hands the level
 * controller the spawner, the portal, the effect peaks and the z to stop at.
 */
#include <memory>

#include "content/Layers.h"
#include "content/MeshParts.h"
#include "content/battle/Balance.h"
#include "content/battle/Battle.h"
#include "content/battle/Fighters.h"
#include "content/battle/IslandLook.h"
#include "content/board/FieldLooks.h"
#include "content/presentation/ParticleLook.h"
#include "engine/Transform.h"
#include "engine/World.h"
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

// Returns the piece at `level` (from 0, never negative) of the first weapon chain of this type
// that is long enough, or null if there is none. The unit check comes first so that a unit chain
// whose subtype has the same number can't match.
engine::TemplateRef PieceTemplate(const game::Deps& deps, game::WeaponType type, int level) {
    for (const auto& chain : deps.mergeData)
        if (chain && !chain->IsUnit() && chain->GetSubType() == static_cast<int>(type) &&
            level < static_cast<int>(chain->mergeLevels.size()))
            return chain->mergeLevels[static_cast<size_t>(level)];
    return nullptr;
}

void BuildEnemyPortal(SceneObject& island, game::LevelController& level, float portalZ) {
    SceneObject& p = island.world().CreateObject("EnemyPortal", &island);
    p.transform().SetLocalPosition({0, 0, portalZ});
    p.transform().SetLocalRotation(engine::math::Euler(0, 180, 0));  // facing the board
    for (const PartRow& part : island_parts::kEnemyPortal) Part(p, part);
    AddParticles(p, "Embers", island_parts::kEmbersPos, particle_looks::kEmbers);
    level.enemyPortal = &p.transform();
}

}  // namespace

// deps->mergeData must be filled before this call, because the start weapons are looked up in it
// here.
void BuildBattle(SceneObject& levelRoot, game::LevelController& level, const std::shared_ptr<game::Deps>& deps) {
    engine::World& world = levelRoot.world();

    const IslandLook& look = kIsland;
    // Where it stops and where it waits, world z of its centre; enemies and portal in its frame.
    const float endZ = look.frontZ + look.size.z / 2;
    const float startZ = endZ + look.slide;
    // Subtracting the stopping centre gives island space. With the table's numbers endZ is 7.1 +
    // 7.3 = 14.4 and startZ 40.7, so the spawn zone lies at 9.4 - 14.4 = -5.0 and the portal at
    // 20.2 - 14.4 = 5.8.
    const float spawnZ = look.spawnZ - endZ, portalZ = look.portalZ - endZ;

    SceneObject& island = world.CreateObject("EnemyIsland", &levelRoot);
    // startZ is a world z used as a local one, which holds while levelRoot sits unrotated and
    // unscaled at the origin.
    island.transform().SetLocalPosition({0, 0, startZ});
    island.AddComponent<engine::Rigidbody>().SetKinematic(true);
    // Puts the top face at groundTop: -0.3 - 0.05 = -0.35 for the centre, plus half of 0.6, gives
    // -0.05. The collider below reuses this centre and size, so what is seen and what is stood on
    // agree.
    const Vector3 groundCentre{0, -look.size.y / 2 + look.groundTop, 0};
    Part(island, "Platform", MeshKind::Box, groundCentre, look.size, Mat("island", palette::kIslandSoil));
    // The turf's top is at -0.06 + 0.02 = -0.04, just above the platform's -0.05, so the two faces
    // don't coincide. The inset is split over both sides, 0.15 at each edge.
    Part(island, "Turf", MeshKind::Box, {0, look.turfY, 0},
         {look.size.x - look.turfInset, look.turfThickness, look.size.z - look.turfInset},
         Mat("island turf", palette::kIslandTurf));
    for (const PartRow& rock : island_parts::kRocks) Part(island, rock);
    auto& ground = island.AddComponent<engine::BoxCollider>();
    ground.size = look.size;
    ground.center = groundCentre;

    SceneObject& trigger = world.CreateObject("EnemyTrigger", &island);
    trigger.SetLayer(LayerIndex(Layer::EnemyTrigger));
    auto& volume = trigger.AddComponent<engine::BoxCollider>();
    volume.SetTrigger(true);
    volume.size = {look.size.x, look.triggerHeight, look.size.z + look.triggerReach};
    // Moving the centre by half the reach puts all the extra depth in front: the volume runs from
    // -8.3 to 7.3 in island z, while the ground runs from -7.3 to 7.3.
    volume.center = {0, look.triggerHeight / 2, -look.triggerReach / 2};
    trigger.AddComponent<game::EnemyTrigger>().level = &level;

    SceneObject& parent = world.CreateObject("Enemies", &island);
    // The spawn centre is given in world space, 40.7 - 5.0 = 35.7 along z, unlike the portal's
    // island-space position.
    auto& spawner = island.AddComponent<game::EnemySpawner>();
    // Enemies are spawned at the level's first frame, while the island waits at its start.
    spawner.spawnZoneCenter = {0, 0, startZ + spawnZ};
    spawner.spawnZoneBounds = look.spawnZone;
    spawner.enemyParent = &parent.transform();
    for (const EnemyKind& kind : EnemyKinds()) {
        game::EnemySettings s;
        s.enemyTemplate = EnemyTemplate(kind.look);
        s.settings = kind.settings;
        // A melee kind, such as the brawler, keeps the default startWeapon; the swordsman gets the
        // level 0 sword piece.
        if (kind.startWeapon != game::WeaponType::melee) s.startWeapon = PieceTemplate(*deps, kind.startWeapon, kind.weaponLevel);
        spawner.enemies.push_back(s);
    }

    BuildEnemyPortal(island, level, portalZ);
    level.spawner = &spawner;
    // Everything a death takes, for every fighter at once; a tracer lands before its
    // rifle's next shot; every fighter may pick a weapon up at once.
    level.battlePeaks.soulsPerFighter = 1;
    level.battlePeaks.soundsPerFighter = 1;
    level.battlePeaks.shakesPerFighter = 1;
    level.battlePeaks.routinesPerFighter = 2;
    level.battlePeaks.tracersPerFighter = 1;
    level.battlePeaks.puffsPerFighter = 1;
    level.islandSettings.enemyIsland = &island.transform();
    level.islandSettings.enemyIslandZ = endZ;

    // The formation's root starts on the unit field; it moves onto the front fighter at fight begin.
    SceneObject& formation = world.CreateObject("PlayerFormation", &levelRoot);
    formation.transform().SetLocalPosition({0, 0, FieldOf(game::MergeableType::unit).centreZ});
    auto& f = formation.AddComponent<game::PlayerFormation>();
    f.deps = deps;
    f.type = game::FormationType::triangle;
}

}  // namespace content
