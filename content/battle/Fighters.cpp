/*
 * Turns an empty object into a complete fighter, for both sides and every kind. BuildFighter lays
 * down the pairing capsule and the bones, hangs one physical limb per ragdoll limb beside them,
 * then adds helmet, skins, outline and animation, and last the fighter component that is pointed
 * at the rest. The look row of the kind supplies colours, helmets and trims, while IsEnemy picks
 * layer and component. Order matters: limbs copy the pose of bones already built, and the later
 * parts reuse renderers gathered in the limb loop.
 */
#include "content/battle/Fighters.h"

#include <algorithm>
#include <string>
#include <vector>

#include "content/Layers.h"
#include "content/MeshParts.h"
#include "content/battle/Balance.h"
#include "content/battle/FighterAnimation.h"
#include "content/battle/FighterLooks.h"
#include "content/battle/FighterRig.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ragdoll/Prop.h"
#include "engine/ragdoll/Ragdoll.h"
#include "game/battle/EnemyFighter.h"
#include "game/battle/HelmetSetter.h"
#include "game/battle/ModelChanger.h"
#include "game/battle/OutlineSetter.h"
#include "game/battle/PlayerFighter.h"
#include "game/battle/UnitAnimation.h"
#include "game/battle/UnitAnimationEvents.h"
#include "game/battle/UnitPuppetForceApplier.h"
#include "game/core/StaticSettings.h"

namespace content {

namespace {

using Id = FighterBoneId;
using engine::MeshKind;

bool IsEnemy(FighterKind kind) { return kind == FighterKind::enemyBrawler || kind == FighterKind::enemySwordsman; }

// Fighter materials carry a thin black contour until the outline first switches.
MaterialRef FighterMat(const std::string& name, Color c) {
    MaterialRef m = Mat("fighter " + name, c);
    m->SetFloat(game::StaticSettings::outlineWidth, kFighterBody.contourWidth);
    m->SetColor(game::StaticSettings::outlineColor, palette::kFighterContour);
    return m;
}

// FighterLimbs leaves the grip points out, so in practice the default case serves the upper and
// lower legs. Pelvis and chest share one tunic material name, as head and lower arms share the
// skin's.
MaterialRef LimbMat(const FighterLook& look, Id id) {
    const std::string n = look.name;
    switch (id) {
        case Id::Head: return FighterMat(n + " skin", look.skin);
        case Id::Pelvis:
        case Id::Chest: return FighterMat(n + " tunic", look.tunic);
        case Id::UpperArmL:
        case Id::UpperArmR: return FighterMat(n + " arms", look.arms);
        case Id::LowerArmL:
        case Id::LowerArmR: return FighterMat(n + " skin", look.skin);
        default: return FighterMat(n + " legs", look.legs);
    }
}

game::MeshShape Shape(MeshKind kind, Vector3 size, Vector3 offset) { return {kind, size, offset}; }

// Enemies are spawned facing +z, away from the board; they turn to face it at their first
// frame, so a waiting army looks at the fighters coming for it.
class FaceTheBoard : public engine::Component {
public:
    void OnFirstFrame() override { transform().SetRotation(engine::math::Euler(0, 180, 0)); }
};

}  // namespace

// Never yields enemySwordsman: a unit type of enemy maps to the brawler, and the swordsman is
// reached only by naming its kind. A type without a case falls back to the viking.
FighterKind KindOf(game::UnitType type) {
    switch (type) {
        case game::UnitType::centurion: return FighterKind::centurion;
        case game::UnitType::samurai: return FighterKind::samurai;
        case game::UnitType::army: return FighterKind::army;
        case game::UnitType::enemy: return FighterKind::enemyBrawler;
        default: return FighterKind::viking;
    }
}

// Every size, offset and position taken from the tables is multiplied by `scale` here; the root's
// own transform scale is left alone. `root` is expected without these components, since they are
// added unconditionally.
game::BaseFighter& BuildFighter(engine::SceneObject& root, FighterKind kind, float scale) {
    engine::World& world = root.world();
    const FighterLook& look = LookOf(kind);
    const bool enemy = IsEnemy(kind);
    root.SetLayer(LayerIndex(enemy ? Layer::EnemyFighter : Layer::PlayerFighter));

    auto& body = root.AddComponent<engine::Rigidbody>();
    body.SetKinematic(true);
    auto& pairing = root.AddComponent<engine::CapsuleCollider>();
    pairing.SetTrigger(true);
    // The capsule stands on the ground: at scale 1 it is 0.75 high with its centre at 0.375, so it
    // spans y 0 to 0.75, feet to top of the head.
    pairing.radius = kFighterBody.pairingRadius * scale;
    pairing.height = kFighterHeight * scale;
    pairing.center = {0, kFighterHeight * 0.5f * scale, 0};

    FighterSkeleton skeleton = BuildFighterSkeleton(root, scale);

    auto& ragdoll = root.AddComponent<engine::Ragdoll>();
    ragdoll.deadLayer = LayerIndex(Layer::DeadLimb);
    ragdoll.leaveSimulationAtRest = true;  // the dead's layer meets only the ground
    auto& force = root.AddComponent<game::UnitPuppetForceApplier>();
    force.impulseForce = kFighterBody.blowImpulse;
    std::vector<engine::Ref<engine::MeshRenderer>> rends;
    engine::MeshRenderer* chest = nullptr;
    engine::MeshRenderer* pelvis = nullptr;
    engine::SceneObject* head = nullptr;
    // Limbs are children of the root, not of their bones, so the animator moves the bones while
    // the bodies stay separate; the ragdoll list pairs the two. The order is parents first, and
    // the loop always meets chest, pelvis and head, which is why the pointers to them are used
    // unchecked afterwards.
    for (Id id : FighterLimbs()) {
        const FighterBone& b = GetFighterBone(id);
        engine::Transform& bone = *skeleton.Bone(id);
        engine::SceneObject& limb = world.CreateObject(std::string("Limb ") + b.name, &root);
        limb.SetLayer(LayerIndex(Layer::Limb));
        // Sharing the bone's pose makes the limb's space equal to the bone's, so the table's
        // centre applies to the collider and the mesh without conversion.
        limb.transform().SetPositionAndRotation(bone.Position(), bone.Rotation());
        const Vector3 size = b.size * scale, center = b.center * scale;
        auto& cap = limb.AddComponent<engine::CapsuleCollider>();
        cap.center = center;
        cap.radius = std::max(size.x, size.z) / 2;
        cap.height = size.y;
        auto& lb = limb.AddComponent<engine::Rigidbody>();
        // The mass comes from the box around the limb, with the size already scaled, so it grows
        // with the cube of the scale: a fighter at scale 2 has limbs 8 times as heavy.
        lb.mass = kFighterBody.limbDensity * size.x * size.y * size.z;
        auto& r = limb.AddComponent<engine::MeshRenderer>();
        r.mesh = id == Id::Head ? MeshKind::Sphere : MeshKind::Capsule;
        r.meshOffset = center;
        // Only the drawn chest takes this factor; its collider and mass keep the rig's size, so
        // changing the look leaves the physics as it was.
        r.meshSize = id == Id::Chest ? size * kFighterBody.chestDrawn : size;
        r.SetSharedMaterial(LimbMat(look, id));
        rends.emplace_back(&r);
        if (id == Id::Chest) chest = &r;
        if (id == Id::Pelvis) pelvis = &r;
        if (id == Id::Head) head = &limb;
        ragdoll.limbs.push_back({engine::Ref<engine::Transform>(&bone), engine::Ref<engine::Rigidbody>(&lb), b.group});
        force.limbs.emplace_back(&lb);
        // Pelvis and chest go into both lists, the other nine limbs only into `limbs`.
        if (id == Id::Pelvis || id == Id::Chest) force.bodies.emplace_back(&lb);
    }

    // The helmet, chosen at creation from the kind's list; its trim rides on it.
    engine::SceneObject& helmetObj = world.CreateObject("Helmet", head);
    // The kind's helmet list must hold at least one row, as front() has no meaning on an empty
    // one. This row also becomes entry 0 of the setter's list below.
    const HelmetRow& first = look.helmets.front();
    helmetObj.transform().SetLocalPosition(first.pos * scale);
    auto& helmet = helmetObj.AddComponent<engine::MeshRenderer>();
    helmet.mesh = first.mesh;
    helmet.meshSize = first.size * scale;
    helmet.SetSharedMaterial(FighterMat(std::string(look.name) + " helmet", look.helmet));
    rends.emplace_back(&helmet);
    auto& helmets = root.AddComponent<game::HelmetSetter>();
    helmets.mesh = &helmet;
    // Sizes and positions are stored already scaled, so a helmet can be swapped later without
    // knowing the fighter's scale.
    for (const HelmetRow& h : look.helmets) helmets.helmets.push_back({Shape(h.mesh, h.size * scale, {0, 0, 0}), h.pos * scale});
    for (const TrimRow& t : look.trims) {
        // Trim positions are relative to the helmet object, so a trim follows when the helmet is
        // moved to another row's position.
        engine::SceneObject& p = Part(helmetObj, t.name, t.mesh, t.pos * scale, t.size * scale,
                                      FighterMat(std::string(look.name) + " " + t.name, t.color),
                                      engine::math::Euler(t.euler.x, t.euler.y, t.euler.z));
        rends.emplace_back(p.GetComponent<engine::MeshRenderer>());
    }

    // Skins: the tunic in two shades, and a broader armoured chest.
    auto& skins = root.AddComponent<game::ModelChanger>();
    // Chest first, pelvis second: the material pairs below follow this order. Skin 0 repeats the
    // look the limbs were built with, skin 1 puts the second shade on the chest, and skin 2
    // broadens the chest and puts that shade on the pelvis.
    skins.rend = {chest, pelvis};
    const MaterialRef tunic = FighterMat(std::string(look.name) + " tunic", look.tunic);
    const MaterialRef alt = FighterMat(std::string(look.name) + " tunic alt", look.tunicAlt);
    // The chest's mesh size already includes scale and chestDrawn, so neither is applied again;
    // the broad shape multiplies broadChest on top of both.
    const game::MeshShape plain = Shape(MeshKind::Capsule, chest->meshSize, chest->meshOffset);
    const game::MeshShape broad = Shape(MeshKind::Capsule, chest->meshSize * kFighterBody.broadChest, chest->meshOffset);
    skins.skins = {{{plain}, {tunic, tunic}}, {{plain}, {alt, tunic}}, {{broad}, {tunic, alt}}};

    auto& outline = root.AddComponent<game::OutlineSetter>();
    outline.rend = chest;
    // By now `rends` holds the 11 limbs, the helmet and its trims. The chest is the outline's main
    // renderer, so it is kept out of the others; a renderer added to the figure later must join
    // `rends` before this loop.
    for (auto& r : rends)
        if (r.get() != chest) outline.others.push_back(r);

    auto& animator = root.AddComponent<engine::Animator>();
    animator.SetController(MakeFighterController());
    auto& anim = root.AddComponent<game::UnitAnimation>();
    anim.anim = &animator;
    auto& events = root.AddComponent<game::UnitAnimationEvents>();

    // The hand has no limb object, so the prop root goes on the bone and a held prop follows the
    // animated hand.
    auto& hand = skeleton.Bone(Id::HandR)->object().AddComponent<engine::PropRoot>();
    if (enemy) root.AddComponent<FaceTheBoard>();

    // The casts give both branches one type, so the wiring below is written once for both sides.
    // These fields are set after the component is added, so its constructor can't rely on them.
    game::BaseFighter& fighter = enemy ? static_cast<game::BaseFighter&>(root.AddComponent<game::EnemyFighter>())
                                       : static_cast<game::BaseFighter&>(root.AddComponent<game::PlayerFighter>());
    fighter.outline = &outline;
    fighter.meleeSettings = WeaponSettingsFor(game::WeaponType::melee, 0);
    fighter.rb = &body;
    fighter.baseCol = &pairing;
    fighter.anim = &anim;
    fighter.propRoot = &hand;
    fighter.puppet = &ragdoll;
    fighter.puppetForce = &force;
    // The events component was added before the fighter existed, so its link back can only be made
    // here.
    events.fighter = &fighter;
    return fighter;
}

// `kind` is captured by value, so the builder doesn't depend on this call's argument still being
// alive when it runs.
engine::TemplateRef EnemyTemplate(FighterKind kind) {
    return engine::MakeTemplate(std::string("Enemy ") + LookOf(kind).name,
                                [kind](SceneObject& root) { BuildFighter(root, kind, 1.0f); });
}

}  // namespace content
