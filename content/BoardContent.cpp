/*
 * Builds the merge board out of primitive meshes and fills the settings that go with it.
 * BuildBoard hangs the ground, two cell fields, the start control and the portal under the level
 * root and links them to the level controller. FillBoardAssets sets the cell materials and throw
 * settings and makes one merge chain per unit or weapon kind, with four piece templates whose
 * builders create the figures or weapon for their level. Both paths take their materials from one
 * cache keyed by name, so equal names share a material.
 */
#include "content/BoardContent.h"

#include <map>
#include <string>

#include "content/GameAssets.h"
#include "engine/Camera.h"
#include "engine/Material.h"
#include "engine/Transform.h"
#include "engine/animation/Animator.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "game/board/CellController.h"
#include "game/board/FieldController.h"
#include "game/board/PlayButton.h"
#include "game/board/PortalController.h"
#include "game/board/UnitMergeable.h"
#include "game/board/WeaponMergeable.h"
#include "game/core/GameSettings.h"
#include "game/core/MergeList.h"
#include "game/core/WeaponSettings.h"

namespace content {

using engine::Color;
using engine::MaterialRef;
using engine::MeshKind;
using engine::SceneObject;
using engine::Vector3;

namespace {

// --- layout ---------------------------------------------------------------------------
// The board lies around the origin, +z away from the camera: start control nearest the
// camera, then the weapon field, the unit field, and the portal at the far end.
constexpr int kUnitColumns = 3, kUnitRows = 3;    // 9 groups of at most 4 fighters: within 55 slots
constexpr int kWeaponColumns = 3, kWeaponRows = 2;
constexpr float kUnitPitch = 1.3f, kWeaponPitch = 1.15f;
constexpr float kUnitFieldZ = 1.7f;     // centre of the unit field
constexpr float kWeaponFieldZ = -1.75f; // centre of the weapon field
constexpr float kStartZ = -3.45f;
constexpr float kPortalZ = 4.9f;

// Materials are shared per colour name, so every piece of a look draws with one material.
MaterialRef Mat(const std::string& name, Color c, bool transparent = false) {
    static std::map<std::string, MaterialRef> cache;
    auto it = cache.find(name);
    // On a hit the colour and transparency passed in are ignored. A name must therefore stand for
    // one look: asking for "steel" with a second colour would return the first one.
    if (it != cache.end()) return it->second;
    MaterialRef m = engine::MakeMaterial(name, c, transparent);
    cache.emplace(name, m);
    return m;
}

// One mesh part as a child object.
SceneObject& Part(SceneObject& parent, const std::string& name, MeshKind mesh, Vector3 pos, Vector3 size,
                  const MaterialRef& mat, engine::Quaternion rot = engine::math::Identity()) {
    SceneObject& o = parent.world().CreateObject(name, &parent);
    // Position and rotation are relative to the parent, so a part follows its piece when that is
    // moved or turned.
    o.transform().SetLocalPosition(pos);
    o.transform().SetLocalRotation(rot);
    auto& r = o.AddComponent<engine::MeshRenderer>();
    r.mesh = mesh;
    // The size goes into the mesh and not into the transform's scale, so objects placed under a
    // part would not be stretched by it.
    r.meshSize = size;
    r.SetSharedMaterial(mat);
    return o;
}

// Level accents: bronze, silver, gold, violet.
Color LevelAccent(int level) {
    static const Color accents[] = {{0.72f, 0.45f, 0.2f}, {0.78f, 0.8f, 0.85f}, {1.0f, 0.8f, 0.15f}, {0.65f, 0.3f, 0.95f}};
    // Levels outside the table are clamped: -1 gives bronze and 5 gives violet.
    return accents[level < 0 ? 0 : (level > 3 ? 3 : level)];
}

// Creates an empty child at the given height and hands its transform back through out. The piece
// builders store it as uiPositionTarget.
void StarsAnchor(SceneObject& root, engine::Transform*& out, float height) {
    SceneObject& a = root.world().CreateObject("StarsAnchor", &root);
    a.transform().SetLocalPosition({0, height, 0});
    out = &a.transform();
}

// --- unit pieces: a group of figures on a round base; one more figure and a bigger build per level
struct UnitLook {
    const char* name;
    game::UnitType type;
    Color body;
    Color hat;
};

// One row makes one merge chain in FillBoardAssets. The name also becomes part of object and
// material names, so two rows with the same name would share the first one's colours.
const UnitLook kUnitLooks[] = {
    {"viking", game::UnitType::viking, {0.78f, 0.4f, 0.16f}, {0.6f, 0.6f, 0.62f}},
    {"centurion", game::UnitType::centurion, {0.8f, 0.12f, 0.12f}, {0.95f, 0.78f, 0.25f}},
    {"samurai", game::UnitType::samurai, {0.16f, 0.22f, 0.62f}, {0.08f, 0.08f, 0.1f}},
    {"army", game::UnitType::army, {0.34f, 0.45f, 0.2f}, {0.24f, 0.32f, 0.14f}},
};

// Builds one figure standing on pos. Offsets and sizes are multiplied by s, so the figure grows
// from its feet and keeps its proportions, while pos itself is not scaled. At s = 1 the body
// reaches up to 0.47 and the head starts at 0.45, so the two overlap slightly and show no gap.
void Figure(SceneObject& parent, const UnitLook& look, int index, Vector3 pos, float s) {
    SceneObject& f = parent.world().CreateObject("Figure " + std::to_string(index), &parent);
    f.transform().SetLocalPosition(pos);
    std::string n = look.name;
    MaterialRef body = Mat(n + " body", look.body), hat = Mat(n + " hat", look.hat);
    Part(f, "Body", MeshKind::Capsule, {0, 0.24f * s, 0}, {0.22f * s, 0.46f * s, 0.22f * s}, body);
    Part(f, "Head", MeshKind::Sphere, {0, 0.55f * s, 0}, Vector3(0.2f * s), Mat("skin", {0.96f, 0.8f, 0.66f}));
    switch (look.type) {
        case game::UnitType::viking:  // round helmet with two horns
            Part(f, "Helmet", MeshKind::Sphere, {0, 0.61f * s, 0}, {0.22f * s, 0.12f * s, 0.22f * s}, hat);
            // The horns sit at mirrored x with mirrored angles, 35 and -35 degrees about z, which
            // tilts both outwards.
            Part(f, "HornL", MeshKind::Cone, {-0.12f * s, 0.66f * s, 0}, Vector3(0.06f * s, 0.14f * s, 0.06f * s),
                 Mat("horn", {0.95f, 0.92f, 0.8f}), engine::math::Euler(0, 0, 35));
            Part(f, "HornR", MeshKind::Cone, {0.12f * s, 0.66f * s, 0}, Vector3(0.06f * s, 0.14f * s, 0.06f * s),
                 Mat("horn", {0.95f, 0.92f, 0.8f}), engine::math::Euler(0, 0, -35));
            break;
        case game::UnitType::centurion:  // helmet with a crest front to back
            Part(f, "Helmet", MeshKind::Sphere, {0, 0.61f * s, 0}, {0.22f * s, 0.12f * s, 0.22f * s}, hat);
            Part(f, "Crest", MeshKind::Box, {0, 0.7f * s, 0}, {0.04f * s, 0.1f * s, 0.24f * s}, Mat("crest", {0.85f, 0.1f, 0.1f}));
            break;
        case game::UnitType::samurai:  // wide conical hat
            Part(f, "Hat", MeshKind::Cone, {0, 0.68f * s, 0}, {0.36f * s, 0.12f * s, 0.36f * s}, hat);
            break;
        default:  // army: flat round helmet
            Part(f, "Helmet", MeshKind::Sphere, {0, 0.62f * s, 0}, {0.25f * s, 0.1f * s, 0.25f * s}, hat);
            break;
    }
}

engine::TemplateRef UnitPieceTemplate(const UnitLook& look, int level) {
    std::string name = std::string("Piece ") + look.name + " " + std::to_string(level);
    // The look and level are captured by value, because the builder can run after this function
    // has returned.
    return engine::MakeTemplate(name, [look, level](SceneObject& root) {
        auto& piece = root.AddComponent<game::UnitMergeable>();
        piece.unitType = look.type;
        // Levels 0 to 3 give 1.0, 1.12, 1.24 and 1.36. The base and ring below do not use this
        // factor, so the 0.95 wide base fits the 1.196 wide cell slab at any level.
        float s = 1.0f + 0.12f * static_cast<float>(level);
        Part(root, "Base", MeshKind::Cylinder, {0, 0.03f, 0}, {0.95f, 0.06f, 0.95f}, Mat(std::string(look.name) + " base", look.body));
        Part(root, "Ring", MeshKind::Cylinder, {0, 0.065f, 0}, {0.7f, 0.02f, 0.7f},
             Mat("accent " + std::to_string(level), LevelAccent(level)));
        // Figures: 1..4 standing in a small group.
        static const Vector3 spots[4][4] = {
            {{0, 0.07f, 0}},
            {{-0.17f, 0.07f, 0}, {0.17f, 0.07f, 0}},
            {{-0.2f, 0.07f, -0.12f}, {0.2f, 0.07f, -0.12f}, {0, 0.07f, 0.17f}},
            {{-0.2f, 0.07f, -0.2f}, {0.2f, 0.07f, -0.2f}, {-0.2f, 0.07f, 0.2f}, {0.2f, 0.07f, 0.2f}},
        };
        // Level 0 has one figure and level 3 has four. The cap keeps count - 1 within the four
        // rows of spots, and row count - 1 has exactly count positions filled in.
        int count = level + 1 > 4 ? 4 : level + 1;
        // Three or four figures are shrunk to fit on the base: level 2 uses 1.24 * 0.85 = 1.054
        // and level 3 uses 1.36 * 0.85 = 1.156. A single level 2 figure is thus a little smaller
        // than a level 1 figure at 1.12.
        float fs = count >= 3 ? s * 0.85f : s;
        for (int i = 0; i < count; ++i) Figure(root, look, i, spots[count - 1][i], fs);
        engine::Transform* anchor = nullptr;
        // The height follows s and not the reduced figure scale, so the anchor rises with the
        // level, from 1.0 to 1.36.
        StarsAnchor(root, anchor, 1.0f * s);
        piece.uiPositionTarget = anchor;
    });
}

// --- weapon pieces: the weapon standing on a square plinth; bigger and richer per level
std::shared_ptr<game::WeaponSettings> WeaponSettingsFor(game::WeaponType type, int level) {
    // Settings are made once per type and level and then shared by pointer. A change made through
    // one piece's settings shows in the others of that type and level, and the cache keeps them
    // until the program ends.
    static std::map<std::pair<int, int>, std::shared_ptr<game::WeaponSettings>> cache;
    auto key = std::make_pair(static_cast<int>(type), level);
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    auto w = std::make_shared<game::WeaponSettings>();
    // Levels 0 to 3 give 1, 1.5, 2 and 2.5, so the sword's damagePerSecond goes 22, 33, 44, 55
    // while its price rises by just 1 per level, from 2 to 5.
    float grow = 1.0f + 0.5f * static_cast<float>(level);
    w->type = type;
    switch (type) {
        case game::WeaponType::sword:
            w->name = "Sword " + std::to_string(level);
            w->weaponIcon = "sword";
            w->damageDistance = 1.2f;
            w->damagePerSecond = 22 * grow;
            w->price = 2 + level;
            break;
        case game::WeaponType::rifle:
            w->name = "Rifle " + std::to_string(level);
            w->weaponIcon = "rifle";
            // The rifle's damage is set per shot, and damagePerSecond is left at its default.
            // Level scales the damage alone: shot count, fire rate and reload time stay the same.
            w->isRanged = true;
            w->damageDistance = 6;
            w->damagePerShot = 9 * grow;
            w->shotsAmount = 5;
            w->fireRate = 0.35f;
            w->reloadTime = 1.5f;
            w->price = 3 + level;
            break;
        // Any type other than sword and rifle gets the hammer's values, while w->type keeps the
        // type that was passed in.
        default:
            w->name = "Hammer " + std::to_string(level);
            w->weaponIcon = "hammer";
            w->isMeleeMult = true;
            w->isAOE = true;
            // The hammer carries a multiplier in place of a damage figure of its own: 1.6 at level
            // 0 and 1.6 * 2.5 = 4.0 at level 3.
            w->meleeMult = 1.6f * grow;
            w->damageRadius = 1.4f;
            w->damageDistance = 1.3f;
            w->attackAnimSpeed = 0.9f;
            w->price = 3 + level;
            break;
    }
    cache.emplace(key, w);
    return w;
}

engine::TemplateRef WeaponPieceTemplate(game::WeaponType type, const char* typeName, int level) {
    std::string name = std::string("Piece ") + typeName + " " + std::to_string(level);
    // typeName is used for the template's name and is not captured; the builder needs just the
    // type and level.
    return engine::MakeTemplate(name, [type, level](SceneObject& root) {
        auto& piece = root.AddComponent<game::WeaponMergeable>();
        piece.weaponType = type;
        piece.SetSettings(WeaponSettingsFor(type, level));
        // Levels 0 to 3 give 0.85, 0.98, 1.11 and 1.24. It scales the weapon's parts but not the
        // plinth, which keeps its place in the cell.
        float s = 0.85f + 0.13f * static_cast<float>(level);
        // The same key as the ring of the unit pieces, so units and weapons of one level show the
        // same accent material.
        MaterialRef accent = Mat("accent " + std::to_string(level), LevelAccent(level));
        MaterialRef wood = Mat("wood", {0.5f, 0.3f, 0.14f});
        MaterialRef steel = Mat("steel", {0.75f, 0.78f, 0.82f});
        MaterialRef dark = Mat("gunmetal", {0.2f, 0.22f, 0.25f});
        Part(root, "Plinth", MeshKind::Box, {0, 0.04f, 0}, {0.8f, 0.08f, 0.8f}, Mat("plinth", {0.42f, 0.4f, 0.38f}));
        Part(root, "Trim", MeshKind::Box, {0, 0.085f, 0}, {0.62f, 0.02f, 0.62f}, accent);
        // The weapon's parts hang under their own node at 0.1, just above the trim, whose upper
        // side is at 0.095. Part heights below are measured from that node.
        SceneObject& w = root.world().CreateObject("Weapon", &root);
        w.transform().SetLocalPosition({0, 0.1f, 0});
        // Each case sets this to the weapon's approximate height above its node, and the stars
        // anchor is placed from it. A new case that left it at 0 would put the stars inside the
        // weapon.
        float top = 0;
        switch (type) {
            case game::WeaponType::sword: {  // upright blade, cross guard, grip, pommel
                // Looks change in steps: the blade turns gold from level 2, and the gem is added
                // at level 3.
                MaterialRef blade = level >= 2 ? Mat("blade gold", {1.0f, 0.86f, 0.35f}) : steel;
                Part(w, "Grip", MeshKind::Cylinder, {0, 0.12f * s, 0}, {0.06f * s, 0.2f * s, 0.06f * s}, wood);
                Part(w, "Pommel", MeshKind::Sphere, {0, 0.02f * s, 0}, Vector3(0.09f * s), accent);
                Part(w, "Guard", MeshKind::Box, {0, 0.24f * s, 0}, {0.36f * s, 0.05f * s, 0.07f * s}, accent);
                Part(w, "Blade", MeshKind::Box, {0, 0.62f * s, 0}, {0.1f * s, 0.72f * s, 0.025f * s}, blade);
                // At s = 1 the blade ends at 0.98 and the tip starts at 0.97, so they join without
                // a gap.
                Part(w, "Tip", MeshKind::Cone, {0, 1.02f * s, 0}, {0.1f * s, 0.1f * s, 0.025f * s}, blade);
                if (level >= 3) Part(w, "Gem", MeshKind::Sphere, {0, 0.24f * s, 0.04f * s}, Vector3(0.06f * s), Mat("gem", {0.2f, 0.9f, 1.0f}));
                top = 1.1f * s;
                break;
            }
            case game::WeaponType::rifle: {  // stock and barrel lying across, raised on a rest
                // Cylinders stand along y. A quarter turn about x lays them along z, so the middle
                // number of their size becomes the length: at s = 1 the barrel runs from z = 0.145
                // to 0.695, and the muzzle, from 0.68, overlaps its end.
                engine::Quaternion along = engine::math::Euler(90, 0, 0);
                Part(w, "Rest", MeshKind::Box, {0, 0.08f * s, 0}, {0.08f * s, 0.16f * s, 0.08f * s}, dark);
                Part(w, "Stock", MeshKind::Box, {0, 0.2f * s, -0.22f * s}, {0.12f * s, 0.14f * s, 0.36f * s}, wood);
                Part(w, "Body", MeshKind::Box, {0, 0.22f * s, 0.05f * s}, {0.1f * s, 0.1f * s, 0.24f * s}, dark);
                Part(w, "Barrel", MeshKind::Cylinder, {0, 0.24f * s, 0.42f * s}, {0.05f * s, 0.55f * s, 0.05f * s}, dark, along);
                Part(w, "Magazine", MeshKind::Box, {0, 0.12f * s, 0.08f * s}, {0.06f * s, 0.12f * s, 0.08f * s}, accent);
                if (level >= 1) Part(w, "Scope", MeshKind::Cylinder, {0, 0.32f * s, 0.06f * s}, {0.06f * s, 0.2f * s, 0.06f * s}, accent, along);
                if (level >= 3) Part(w, "Muzzle", MeshKind::Cylinder, {0, 0.24f * s, 0.72f * s}, {0.08f * s, 0.08f * s, 0.08f * s}, accent, along);
                top = 0.5f * s;
                break;
            }
            default: {  // hammer: handle with a big head on top
                Part(w, "Handle", MeshKind::Cylinder, {0, 0.32f * s, 0}, {0.07f * s, 0.64f * s, 0.07f * s}, wood);
                Part(w, "Head", MeshKind::Box, {0, 0.72f * s, 0}, {0.44f * s, 0.24f * s, 0.24f * s},
                     level >= 2 ? Mat("hammer gold", {0.95f, 0.75f, 0.25f}) : Mat("iron", {0.45f, 0.46f, 0.5f}));
                // The band is 0.02 higher and deeper than the head, so it stands out of the
                // surface. With equal sizes the two faces would coincide and flicker.
                Part(w, "Band", MeshKind::Box, {0, 0.72f * s, 0}, {0.1f * s, 0.26f * s, 0.26f * s}, accent);
                if (level >= 3) Part(w, "Spike", MeshKind::Cone, {0, 0.9f * s, 0}, Vector3(0.1f * s, 0.14f * s, 0.1f * s), accent);
                top = 0.95f * s;
                break;
            }
        }
        engine::Transform* anchor = nullptr;
        // The anchor hangs on the root, not on the weapon node, so 0.1 of the 0.35 makes up for
        // that node's height. A level 0 sword has top 1.1 * 0.85 = 0.935 and its anchor at 1.285,
        // which is 0.25 above the weapon.
        StarsAnchor(root, anchor, top + 0.35f);
        piece.uiPositionTarget = anchor;
    });
}

// --- cells, fields, start control, portal -----------------------------------------------
engine::MaterialRef CellEmpty() { return Mat("cell empty", {0.86f, 0.82f, 0.7f}, true); }

// Creates one field with its frame and cells, centred on centreZ. The field and its cells refer to
// each other and to the level by address, so the objects have to stay alive together.
void BuildField(SceneObject& levelRoot, game::LevelController& level, const std::shared_ptr<game::Deps>& deps,
                const std::string& name, game::MergeableType type, int columns, int rows, float pitch, float centreZ) {
    SceneObject& fieldObj = levelRoot.world().CreateObject(name, &levelRoot);
    fieldObj.transform().SetLocalPosition({0, 0, centreZ});
    auto& field = fieldObj.AddComponent<game::FieldController>();
    field.level = &level;
    field.type = type;
    // Authored order: rows from the camera side away, each row left to right.
    Color frame = type == game::MergeableType::unit ? Color(0.36f, 0.3f, 0.24f) : Color(0.3f, 0.32f, 0.36f);
    // The frame extends 0.1 beyond the grid on each side. Its upper side is at -0.02 and that of
    // the cell slabs at 0, so the slabs stay visible and pieces stand at height 0.
    Part(fieldObj, "Frame", MeshKind::Box, {0, -0.06f, 0},
         {pitch * static_cast<float>(columns) + 0.2f, 0.08f, pitch * static_cast<float>(rows) + 0.2f},
         Mat(name + " frame", frame));
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            // Cells are numbered row by row: with 3 columns, row 1 and column 2 give 5. The number
            // in the cell's name equals its index in field.cells because the append below follows
            // the same order.
            int i = r * columns + c;
            SceneObject& cellObj = levelRoot.world().CreateObject("Cell " + std::to_string(i), &fieldObj);
            // Centres the grid on the field's origin. Three columns at pitch 1.3 lie at -1.3, 0
            // and 1.3, and two rows at pitch 1.15 lie at -0.575 and 0.575.
            float x = (static_cast<float>(c) - (columns - 1) * 0.5f) * pitch;
            float z = (static_cast<float>(r) - (rows - 1) * 0.5f) * pitch;
            cellObj.transform().SetLocalPosition({x, 0, z});
            auto& rend = cellObj.AddComponent<engine::MeshRenderer>();
            rend.mesh = MeshKind::Box;
            rend.meshOffset = {0, -0.02f, 0};
            // Using 92 percent of the pitch leaves a visible gap between slabs, about 0.1 in the
            // unit field.
            rend.meshSize = {pitch * 0.92f, 0.04f, pitch * 0.92f};
            // The cached material that FillBoardAssets also puts into cellMaterials.empty, so a
            // new cell already has the look of an empty one.
            rend.SetSharedMaterial(CellEmpty());
            // Tall enough that a tap on the piece standing in the cell lands on the cell.
            auto& col = cellObj.AddComponent<engine::BoxCollider>();
            // With the centre below, the box reaches from -0.04, the slab's underside, to 0.56. At
            // 96 percent of the pitch, colliders of neighbouring cells do not touch.
            col.size = {pitch * 0.96f, 0.6f, pitch * 0.96f};
            col.center = {0, 0.26f, 0};
            auto& cell = cellObj.AddComponent<game::CellController>();
            cell.deps = deps;
            cell.col = &col;
            cell.rend = &rend;
            field.cells.emplace_back(&cell);
        }
}

engine::AnimatorControllerRef StartButtonController() {
    // Built on the first call and shared afterwards. The states run one way, from idle through
    // pressed to gone, and no transition leads back.
    static const engine::AnimatorControllerRef c = [] {
        auto ctl = std::make_shared<engine::AnimatorController>();
        ctl->name = "StartButton";
        ctl->AddState({"idle", 1.2f, 1, 0, true, {}});
        // Pressed: a short bump, then the control shrinks away for the fight.
        engine::AnimatorState pressed{"pressed", 0.3f, 1, 0, false, {}};
        // The scale goes from 1 to 1.12 at 0.08 s and to 0 at 0.3 s. The last key falls on the
        // state's length of 0.3, so the shrinking is finished when the end transition fires.
        pressed.scale = engine::AnimationCurve({{0, 1, 0, 2}, {0.08f, 1.12f, 0, 0}, {0.3f, 0, -6, 0}});
        ctl->AddState(pressed);
        engine::AnimatorState gone{"gone", 1, 1, 0, true, {}};
        // Holds the scale at 0, the value pressed ends with, so the control stays hidden and does
        // not jump back to full size.
        gone.scale = engine::AnimationCurve({{0, 0, 0, 0}});
        ctl->AddState(gone);
        ctl->AddTriggerTransition("idle", "pressed", "start");
        ctl->AddEndTransition("pressed", "gone");
        return ctl;
    }();
    return c;
}

void BuildStartButton(SceneObject& levelRoot, game::LevelController& level) {
    // The frame benchmark looks this object up by path as Level/StartButton, so a new name has to
    // be changed there as well.
    SceneObject& b = levelRoot.world().CreateObject("StartButton", &levelRoot);
    b.transform().SetLocalPosition({0, 0, kStartZ});
    Part(b, "Plate", MeshKind::Box, {0, 0.12f, 0}, {2.4f, 0.24f, 0.8f}, Mat("start plate", {0.2f, 0.72f, 0.3f}));
    Part(b, "Arrow", MeshKind::Cone, {0, 0.27f, 0}, {0.34f, 0.08f, 0.34f}, Mat("start arrow", {0.95f, 0.97f, 0.9f}),
         engine::math::Euler(90, 0, 0));
    auto& col = b.AddComponent<engine::BoxCollider>();
    // The box has the plate's width and depth and reaches from -0.05 to 0.45, so it covers the
    // arrow's centre above the plate too.
    col.size = {2.4f, 0.5f, 0.8f};
    col.center = {0, 0.2f, 0};
    auto& anim = b.AddComponent<engine::Animator>();
    anim.SetController(StartButtonController());
    auto& button = b.AddComponent<game::PlayButton>();
    button.level = &level;
    button.col = &col;
    button.anim = &anim;
}

void BuildPortal(SceneObject& levelRoot, game::LevelController& level, const std::shared_ptr<game::Deps>& deps) {
    SceneObject& p = levelRoot.world().CreateObject("Portal", &levelRoot);
    p.transform().SetLocalPosition({0, 0, kPortalZ});
    MaterialRef stone = Mat("portal stone", {0.38f, 0.34f, 0.46f});
    // The pillars' inner sides are at x = -0.85 and 0.85, which leaves an opening of 1.7, exactly
    // the vortex's width. The lintel starts at 2.175, slightly below the pillar tops at 2.2, so
    // the stones join.
    Part(p, "PillarL", MeshKind::Box, {-1.05f, 1.1f, 0}, {0.4f, 2.2f, 0.5f}, stone);
    Part(p, "PillarR", MeshKind::Box, {1.05f, 1.1f, 0}, {0.4f, 2.2f, 0.5f}, stone);
    Part(p, "Lintel", MeshKind::Box, {0, 2.35f, 0}, {2.6f, 0.35f, 0.55f}, stone);
    // The quarter turn about x makes the flat disc face along z. Its third size, 2.0, thereby
    // becomes the height, and the disc fills the opening from 0.15 to 2.15.
    Part(p, "Vortex", MeshKind::Cylinder, {0, 1.15f, 0.02f}, {1.7f, 0.06f, 2.0f}, Mat("portal vortex", {0.55f, 0.25f, 0.95f}),
         engine::math::Euler(90, 0, 0));
    auto& col = p.AddComponent<engine::BoxCollider>();
    // One box from the ground to 2.6 covers the whole arch, opening included, so a ray through the
    // vortex hits the portal as well.
    col.size = {2.6f, 2.6f, 0.7f};
    col.center = {0, 1.3f, 0};
    auto& portal = p.AddComponent<game::PortalController>();
    portal.deps = deps;

    SceneObject& throwPoint = levelRoot.world().CreateObject("ThrowPoint", &p);
    // The point lies in front of the pillars, whose faces are at z = -0.25. Its height of 1.2
    // equals the first key of the throw curve in FillBoardAssets; change the two together.
    throwPoint.transform().SetLocalPosition({0, 1.2f, -0.45f});
    throwPoint.transform().SetLocalRotation(engine::math::Euler(0, 180, 0));  // pieces face the camera

    SceneObject& fx = levelRoot.world().CreateObject("Particles", &p);
    fx.transform().SetLocalPosition({0, 1.15f, -0.2f});
    auto& ps = fx.AddComponent<engine::ParticleSystem>();
    ps.duration = 0.5f;
    // The burst of 24 and 30 a second over half a second come to about 39 particles per run. With
    // lifetimes up to 0.8 s, the last are gone about 1.3 s after the start.
    ps.burstCount = 24;
    ps.emissionRate = 30;
    ps.startLifetime = {0.4f, 0.8f};
    ps.startSpeed = {1.5f, 3.0f};
    ps.startSize = {0.12f, 0.25f};
    ps.startColor = {0.75f, 0.45f, 1.0f, 1};
    // The end colour has alpha 0, so particles fade out and do not vanish at once.
    ps.endColor = {0.4f, 0.2f, 1.0f, 0};
    ps.direction = {0, 0.3f, -1};
    ps.spread = 0.7f;
    ps.shapeRadius = 0.5f;
    ps.gravityModifier = 0.2f;

    SceneObject& ui = levelRoot.world().CreateObject("UIAnchor", &p);
    // Above the lintel, whose upper side is at 2.525.
    ui.transform().SetLocalPosition({0, 3.0f, 0});

    // The level gets plain addresses of the portal's parts, so they are valid just as long as the
    // portal object exists.
    level.playerPortalSettings.col = &col;
    level.playerPortalSettings.throwPoint = &throwPoint.transform();
    // The purchase particles' spawner comes with the portal presentation; it plays `ps`.
    level.playerPortalSettings.playerPortalUIPosition = &ui.transform();
}

void BuildGround(SceneObject& levelRoot) {
    // Catches the pointer ray between and around the cells, so a dragged piece keeps
    // following the finger there (it hits no pointer target).
    SceneObject& g = levelRoot.world().CreateObject("Ground", &levelRoot);
    // The ground's upper side is at -0.05, below the cell colliders' underside at -0.04, so a ray
    // from above meets a cell before the ground. In z it spans -5.9 to 7.1, which takes in
    // everything from the start control to the portal.
    g.transform().SetLocalPosition({0, -0.15f, 0.6f});
    auto& r = g.AddComponent<engine::MeshRenderer>();
    r.mesh = MeshKind::Box;
    r.meshSize = {9, 0.2f, 13};
    r.SetSharedMaterial(Mat("ground", {0.42f, 0.62f, 0.34f}));
    auto& col = g.AddComponent<engine::BoxCollider>();
    col.size = {9, 0.2f, 13};
}

}  // namespace

// The fields and the start button keep the address of level, and the portal writes its own parts
// into it. The level controller therefore has to outlive the objects built here.
void BuildBoard(SceneObject& levelRoot, game::LevelController& level) {
    std::shared_ptr<game::Deps> deps = RunDeps();
    BuildGround(levelRoot);
    BuildField(levelRoot, level, deps, "UnitField", game::MergeableType::unit, kUnitColumns, kUnitRows, kUnitPitch,
               kUnitFieldZ);
    BuildField(levelRoot, level, deps, "WeaponField", game::MergeableType::weapon, kWeaponColumns, kWeaponRows,
               kWeaponPitch, kWeaponFieldZ);
    BuildStartButton(levelRoot, level);
    BuildPortal(levelRoot, level, deps);
}

void FillBoardAssets(game::Deps& deps) {
    // Dereferenced without a check, so deps.settings must be set before this call.
    game::GameSettings& s = *deps.settings;
    s.cellMaterials.empty = CellEmpty();
    s.cellMaterials.taken = Mat("cell taken", {0.6f, 0.55f, 0.46f}, true);
    s.cellMaterials.canPlace = Mat("cell canPlace", {0.45f, 0.88f, 0.45f}, true);
    s.cellMaterials.canMerge = Mat("cell canMerge", {1.0f, 0.86f, 0.15f}, true);
    s.cellMaterials.cantMerge = Mat("cell cantMerge", {0.92f, 0.3f, 0.28f}, true);
    s.mouseMoveSpeed = 0.06f;
    // Held pieces float above the finger and a little towards the camera's far side, so the
    // finger does not hide them.
    s.SetMouseOffsets({0, 0.5f, 0.35f}, {0, 0.45f, 0.3f});
    // Start height, top, cell height: the first three keys' values are rewritten per throw.
    s.throwSettings.yCurve = engine::AnimationCurve({{0, 1.2f, 0, 3.5f}, {0.45f, 2.5f, 0, 0}, {1, 0, -4.5f, 0}});
    s.throwSettings.moveTime = 0.55f;
    // The range for the throw's top. The 2.5 in the curve's middle key lies inside it, and even
    // the lowest value, 2.0, is above the start height of 1.2.
    s.throwSettings.yHighPoint = {2.0f, 3.2f};

    // Emptied first, so a second call replaces the chains and does not append duplicates.
    deps.mergeData.clear();
    for (const auto& look : kUnitLooks) {
        auto chain = std::make_shared<game::MergeList>();
        chain->name = std::string("Merge ") + look.name;
        chain->type = game::MergeableType::unit;
        chain->SetUnitType(look.type);
        // A template's index in mergeLevels is its level. The four levels match the four accents
        // and the four rows of figure spots, so a longer chain would repeat violet and the group
        // of four.
        for (int l = 0; l < 4; ++l) chain->mergeLevels.push_back(UnitPieceTemplate(look, l));
        deps.mergeData.push_back(chain);
    }
    // Weapon chains follow the four unit chains in mergeData, which ends up with 4 + 3 = 7 chains
    // of four templates.
    const std::pair<game::WeaponType, const char*> weapons[] = {
        {game::WeaponType::sword, "sword"}, {game::WeaponType::rifle, "rifle"}, {game::WeaponType::hammer, "hammer"}};
    for (const auto& [type, typeName] : weapons) {
        auto chain = std::make_shared<game::MergeList>();
        chain->name = std::string("Merge ") + typeName;
        chain->type = game::MergeableType::weapon;
        chain->SetWeaponType(type);
        for (int l = 0; l < 4; ++l) chain->mergeLevels.push_back(WeaponPieceTemplate(type, typeName, l));
        deps.mergeData.push_back(chain);
    }
}

void AddBoardPoolTemplates(std::vector<engine::TemplateRef>& /*templates*/) {
    // The board's pooled kinds (star badges, smoke puffs) come with the presentation.
}

void PlaceMainCamera(SceneObject& camera) {
    // Above and behind the start control, looking down at about 56 degrees over the board.
    camera.transform().SetPosition({0, 10.2f, -6.6f});
    // Comes after SetPosition because the viewing direction depends on where the camera stands.
    // Both points have x = 0, so the board is seen straight on.
    camera.transform().LookAt({0, 0, 0.55f});
    // An object without a Camera component is still placed and turned; it just gets no field of
    // view.
    if (auto* cam = camera.GetComponent<engine::Camera>()) cam->fieldOfView = 60;
}

}  // namespace content
