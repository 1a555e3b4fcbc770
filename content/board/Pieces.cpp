#include "content/board/Board.h"

#include <string>

#include "content/Layers.h"
#include "content/MeshParts.h"
#include "content/battle/Balance.h"
#include "content/battle/Fighters.h"
#include "content/board/HeldWeaponLook.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/battle/BaseFighter.h"
#include "game/battle/Hammer.h"
#include "game/battle/Rifle.h"
#include "game/battle/Sword.h"
#include "game/board/UnitMergeable.h"
#include "game/board/WeaponMergeable.h"
#include "game/core/Deps.h"
#include "game/core/GameSettings.h"
#include "game/core/MergeList.h"

namespace content {

namespace {

constexpr int kPieceLevels = 4;
// The weapon kinds that come out of the portal; melee is a fighter's bare hands.
constexpr game::WeaponType kWeaponPieces[] = {game::WeaponType::sword, game::WeaponType::rifle, game::WeaponType::hammer};

// "Piece <type> <level>": scripts and the save's readers find pieces by this name.
template <class SubType>
std::string PieceName(SubType type, int level) {
    return std::string("Piece ") + game::Name(type) + " " + std::to_string(level);
}

// Level accents: bronze, silver, gold, violet.
Color LevelAccent(int level) {
    static const Color accents[] = {{0.72f, 0.45f, 0.2f}, {0.78f, 0.8f, 0.85f}, {1.0f, 0.8f, 0.15f}, {0.65f, 0.3f, 0.95f}};
    return accents[level < 0 ? 0 : (level > 3 ? 3 : level)];
}

// Where a piece's star badge is pinned, in the piece's own frame (+z faces the camera): low on
// the front rim of its base or plinth. Seen from the merge camera's steep angle a point above a
// piece lands over the piece behind it; a point on the rim stays on the piece's own cell.
struct BadgeAnchor {
    float height, front;
};
constexpr BadgeAnchor kUnitBadge{0.08f, 0.5f};
constexpr BadgeAnchor kWeaponBadge{0.1f, 0.42f};

engine::Transform* StarsAnchor(SceneObject& root, BadgeAnchor at) {
    SceneObject& a = root.world().CreateObject("StarsAnchor", &root);
    a.transform().SetLocalPosition({0, at.height, at.front});
    return &a.transform();
}

// Unit pieces: a group of fighters on a round base; one more fighter and a bigger build per level
struct UnitLook {
    game::UnitType type;
    Color body;
};

const UnitLook kUnitLooks[] = {
    {game::UnitType::viking, {0.78f, 0.4f, 0.16f}},
    {game::UnitType::centurion, {0.8f, 0.12f, 0.12f}},
    {game::UnitType::samurai, {0.16f, 0.22f, 0.62f}},
    {game::UnitType::army, {0.34f, 0.45f, 0.2f}},
};

engine::TemplateRef UnitPieceTemplate(const UnitLook& look, int level) {
    return engine::MakeTemplate(PieceName(look.type, level), [look, level](SceneObject& root) {
        auto& piece = root.AddComponent<game::UnitMergeable>();
        piece.unitType = look.type;
        piece.fighterSettings = UnitSettingsFor(look.type);
        float s = 1.0f + 0.12f * static_cast<float>(level);
        Part(root, "Base", MeshKind::Cylinder, {0, 0.03f, 0}, {0.95f, 0.06f, 0.95f}, Mat(std::string(game::Name(look.type)) + " base", look.body));
        Part(root, "Ring", MeshKind::Cylinder, {0, 0.065f, 0}, {0.7f, 0.02f, 0.7f},
             Mat("accent " + std::to_string(level), LevelAccent(level)));
        // Figures: 1..4 standing in a small group.
        static const Vector3 spots[4][4] = {
            {{0, 0.07f, 0}},
            {{-0.17f, 0.07f, 0}, {0.17f, 0.07f, 0}},
            {{-0.2f, 0.07f, -0.12f}, {0.2f, 0.07f, -0.12f}, {0, 0.07f, 0.17f}},
            {{-0.2f, 0.07f, -0.2f}, {0.2f, 0.07f, -0.2f}, {-0.2f, 0.07f, 0.2f}, {0.2f, 0.07f, 0.2f}},
        };
        int count = level + 1 > 4 ? 4 : level + 1;
        float fs = count >= 3 ? s * 0.85f : s;
        // The figures are the piece's fighters, in list order.
        for (int i = 0; i < count; ++i) {
            SceneObject& f = root.world().CreateObject("Fighter " + std::to_string(i), &root);
            f.transform().SetLocalPosition(spots[count - 1][i]);
            piece.fighterGroup->emplace_back(&BuildFighter(f, KindOf(look.type), 0.9f * fs));
        }
        piece.uiPositionTarget = StarsAnchor(root, kUnitBadge);
    });
}

// A flash or a burst of bits played by a weapon, on its own point of the model.
engine::ParticleSystem& Burst(SceneObject& at, int count, Color start, Color end, engine::MinMax speed,
                              engine::MinMax size, engine::MinMax life) {
    auto& ps = at.AddComponent<engine::ParticleSystem>();
    ps.duration = 0.1f;
    ps.emissionRate = 0;
    ps.burstCount = count;
    ps.maxParticles = count * 2;
    ps.startLifetime = life;
    ps.startSpeed = speed;
    ps.startSize = size;
    ps.startColor = start;
    ps.endColor = end;
    ps.direction = {0, 0.4f, 1};
    ps.spread = 0.8f;
    ps.gravityModifier = 0.3f;
    return ps;
}

// One box collider on the model, on the weapons' layer.
engine::Collider* WeaponBox(SceneObject& model, Vector3 center, Vector3 size) {
    auto& c = model.AddComponent<engine::BoxCollider>();
    c.center = center;
    c.size = size;
    return &c;
}

SceneObject& Point(SceneObject& parent, const char* name, Vector3 pos) {
    SceneObject& o = parent.world().CreateObject(name, &parent);
    o.transform().SetLocalPosition(pos);
    return o;
}

// Weapon pieces: the weapon standing on a plinth. Each is also the template of the weapon a
// fighter holds: a kinematic body, colliders, a grip point and its weapon component (off on the
// board), which a copy turns on. Held, the blade, barrel or haft points along the hand's +z.
engine::TemplateRef WeaponPieceTemplate(game::WeaponType type, int level) {
    return engine::MakeTemplate(PieceName(type, level), [type, level](SceneObject& root) {
        root.SetLayer(LayerIndex(Layer::HeldWeapon));
        auto& piece = root.AddComponent<game::WeaponMergeable>();
        piece.weaponType = type;
        piece.SetSettings(WeaponSettingsFor(type, level));
        auto& body = root.AddComponent<engine::Rigidbody>();
        body.SetKinematic(true);
        body.mass = 2;
        auto& look = root.AddComponent<HeldWeaponLook>();
        float s = 0.85f + 0.13f * static_cast<float>(level);
        // In hand a weapon is about half a metre long, a little longer per level.
        const float heldLength = 0.5f * (1.0f + 0.1f * static_cast<float>(level));
        MaterialRef accent = Mat("accent " + std::to_string(level), LevelAccent(level));
        MaterialRef wood = Mat("wood", {0.5f, 0.3f, 0.14f});
        MaterialRef steel = Mat("steel", {0.75f, 0.78f, 0.82f});
        MaterialRef dark = Mat("gunmetal", {0.2f, 0.22f, 0.25f});
        look.stand.emplace_back(&Part(root, "Plinth", MeshKind::Box, {0, 0.04f, 0}, {0.8f, 0.08f, 0.8f}, Mat("plinth", {0.42f, 0.4f, 0.38f})));
        look.stand.emplace_back(&Part(root, "Trim", MeshKind::Box, {0, 0.085f, 0}, {0.62f, 0.02f, 0.62f}, accent));
        SceneObject& w = root.world().CreateObject("Weapon", &root);
        w.SetLayer(LayerIndex(Layer::HeldWeapon));
        w.transform().SetLocalPosition({0, 0.1f, 0});
        look.model = &w.transform();
        const engine::Quaternion upToForward = engine::math::Euler(-90, 0, 0);
        game::BaseWeapon* weapon = nullptr;
        SceneObject* grip = nullptr;
        switch (type) {
            case game::WeaponType::sword: {  // upright blade, cross guard, grip, pommel
                MaterialRef blade = level >= 2 ? Mat("blade gold", {1.0f, 0.86f, 0.35f}) : steel;
                Part(w, "Grip", MeshKind::Cylinder, {0, 0.12f * s, 0}, {0.06f * s, 0.2f * s, 0.06f * s}, wood);
                Part(w, "Pommel", MeshKind::Sphere, {0, 0.02f * s, 0}, Vector3(0.09f * s), accent);
                Part(w, "Guard", MeshKind::Box, {0, 0.24f * s, 0}, {0.36f * s, 0.05f * s, 0.07f * s}, accent);
                Part(w, "Blade", MeshKind::Box, {0, 0.62f * s, 0}, {0.1f * s, 0.72f * s, 0.025f * s}, blade);
                Part(w, "Tip", MeshKind::Cone, {0, 1.02f * s, 0}, {0.1f * s, 0.1f * s, 0.025f * s}, blade);
                if (level >= 3) Part(w, "Gem", MeshKind::Sphere, {0, 0.24f * s, 0.04f * s}, Vector3(0.06f * s), Mat("gem", {0.2f, 0.9f, 1.0f}));
                grip = &Point(w, "Grip Point", {0, 0.12f * s, 0});
                piece.col = {WeaponBox(w, {0, 0.55f * s, 0}, {0.14f * s, 1.0f * s, 0.05f * s})};
                auto& sword = root.AddComponent<game::Sword>();
                sword.gripRotation = upToForward;
                weapon = &sword;
                look.heldScale = heldLength / (1.1f * s);
                break;
            }
            case game::WeaponType::rifle: {  // stock and barrel lying across, raised on a rest
                engine::Quaternion along = engine::math::Euler(90, 0, 0);
                look.stand.emplace_back(&Part(w, "Rest", MeshKind::Box, {0, 0.08f * s, 0}, {0.08f * s, 0.16f * s, 0.08f * s}, dark));
                Part(w, "Stock", MeshKind::Box, {0, 0.2f * s, -0.22f * s}, {0.12f * s, 0.14f * s, 0.36f * s}, wood);
                Part(w, "Body", MeshKind::Box, {0, 0.22f * s, 0.05f * s}, {0.1f * s, 0.1f * s, 0.24f * s}, dark);
                Part(w, "Barrel", MeshKind::Cylinder, {0, 0.24f * s, 0.42f * s}, {0.05f * s, 0.55f * s, 0.05f * s}, dark, along);
                Part(w, "Magazine", MeshKind::Box, {0, 0.12f * s, 0.08f * s}, {0.06f * s, 0.12f * s, 0.08f * s}, accent);
                if (level >= 1) Part(w, "Scope", MeshKind::Cylinder, {0, 0.32f * s, 0.06f * s}, {0.06f * s, 0.2f * s, 0.06f * s}, accent, along);
                if (level >= 3) Part(w, "Muzzle", MeshKind::Cylinder, {0, 0.24f * s, 0.72f * s}, {0.08f * s, 0.08f * s, 0.08f * s}, accent, along);
                grip = &Point(w, "Grip Point", {0, 0.2f * s, -0.04f * s});
                SceneObject& muzzle = Point(w, "Muzzle Point", {0, 0.24f * s, 0.72f * s});
                piece.col = {WeaponBox(w, {0, 0.22f * s, 0.15f * s}, {0.12f * s, 0.16f * s, 1.1f * s})};
                auto& rifle = root.AddComponent<game::Rifle>();
                rifle.shootPoint = &muzzle.transform();
                rifle.shootPs = &Burst(muzzle, 8, {1.0f, 0.95f, 0.5f, 1}, {1.0f, 0.45f, 0.1f, 0}, {1.0f, 3.0f},
                                       {0.06f, 0.14f}, {0.04f, 0.1f});
                weapon = &rifle;
                // A held rifle is shown at 1.5 times its object's scale.
                look.heldScale = heldLength / (1.5f * 1.1f * s);
                break;
            }
            default: {  // hammer: handle with a big head on top
                Part(w, "Handle", MeshKind::Cylinder, {0, 0.32f * s, 0}, {0.07f * s, 0.64f * s, 0.07f * s}, wood);
                Part(w, "Head", MeshKind::Box, {0, 0.72f * s, 0}, {0.44f * s, 0.24f * s, 0.24f * s},
                     level >= 2 ? Mat("hammer gold", {0.95f, 0.75f, 0.25f}) : Mat("iron", {0.45f, 0.46f, 0.5f}));
                Part(w, "Band", MeshKind::Box, {0, 0.72f * s, 0}, {0.1f * s, 0.26f * s, 0.26f * s}, accent);
                if (level >= 3) Part(w, "Spike", MeshKind::Cone, {0, 0.9f * s, 0}, Vector3(0.1f * s, 0.14f * s, 0.1f * s), accent);
                grip = &Point(w, "Grip Point", {0, 0.16f * s, 0});
                SceneObject& head = Point(w, "Head Point", {0, 0.72f * s, 0});
                piece.col = {WeaponBox(w, {0, 0.72f * s, 0}, {0.44f * s, 0.24f * s, 0.24f * s}),
                             WeaponBox(w, {0, 0.32f * s, 0}, {0.07f * s, 0.64f * s, 0.07f * s})};
                auto& hammer = root.AddComponent<game::Hammer>();
                hammer.gripRotation = upToForward;
                hammer.hammerTip = &head.transform();
                hammer.hitEffect = &Burst(head, 18, {0.75f, 0.65f, 0.5f, 1}, {0.5f, 0.45f, 0.4f, 0}, {1.0f, 2.5f},
                                          {0.08f, 0.2f}, {0.3f, 0.6f});
                weapon = &hammer;
                look.heldScale = heldLength * 1.1f / (0.95f * s);
                break;
            }
        }
        // Off on the board: only a copy made for a fighter fights.
        weapon->SetEnabled(false);
        weapon->heldLayer = LayerIndex(Layer::HeldWeapon);
        weapon->looseLayer = LayerIndex(Layer::Weapon);
        piece.weapon = weapon;
        piece.rb = &body;
        piece.jointForProp = &grip->transform();
        piece.uiPositionTarget = StarsAnchor(root, kWeaponBadge);
    });
}

template <class SubType, class MakeLevel>
std::shared_ptr<game::MergeList> Chain(game::MergeableType kind, SubType type, MakeLevel makeLevel) {
    auto chain = std::make_shared<game::MergeList>();
    chain->name = std::string("Merge ") + game::Name(type);
    chain->type = kind;
    for (int l = 0; l < kPieceLevels; ++l) chain->mergeLevels.push_back(makeLevel(l));
    return chain;
}

}  // namespace

void FillPieceAssets(game::Deps& deps) {
    game::GameSettings& s = *deps.settings;
    s.mouseMoveSpeed = 0.06f;
    // Held pieces float above the finger and a little towards the camera's far side, so the
    // finger does not hide them.
    s.SetMouseOffsets({0, 0.5f, 0.35f}, {0, 0.45f, 0.3f});

    deps.mergeData.clear();
    for (const auto& look : kUnitLooks) {
        auto chain = Chain(game::MergeableType::unit, look.type, [&](int l) { return UnitPieceTemplate(look, l); });
        chain->SetUnitType(look.type);
        deps.mergeData.push_back(chain);
    }
    for (game::WeaponType type : kWeaponPieces) {
        auto chain = Chain(game::MergeableType::weapon, type, [&](int l) { return WeaponPieceTemplate(type, l); });
        chain->SetWeaponType(type);
        deps.mergeData.push_back(chain);
    }
}

}  // namespace content
