#include "content/board/Board.h"

#include <string>

#include "content/MeshParts.h"
#include "content/battle/Balance.h"
#include "engine/Transform.h"
#include "engine/World.h"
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

void StarsAnchor(SceneObject& root, engine::Transform*& out, float height) {
    SceneObject& a = root.world().CreateObject("StarsAnchor", &root);
    a.transform().SetLocalPosition({0, height, 0});
    out = &a.transform();
}

// Unit pieces: a group of figures on a round base; one more figure and a bigger build per level
struct UnitLook {
    game::UnitType type;
    Color body;
    Color hat;
};

const UnitLook kUnitLooks[] = {
    {game::UnitType::viking, {0.78f, 0.4f, 0.16f}, {0.6f, 0.6f, 0.62f}},
    {game::UnitType::centurion, {0.8f, 0.12f, 0.12f}, {0.95f, 0.78f, 0.25f}},
    {game::UnitType::samurai, {0.16f, 0.22f, 0.62f}, {0.08f, 0.08f, 0.1f}},
    {game::UnitType::army, {0.34f, 0.45f, 0.2f}, {0.24f, 0.32f, 0.14f}},
};

void Figure(SceneObject& parent, const UnitLook& look, int index, Vector3 pos, float s) {
    SceneObject& f = parent.world().CreateObject("Figure " + std::to_string(index), &parent);
    f.transform().SetLocalPosition(pos);
    std::string n = game::Name(look.type);
    MaterialRef body = Mat(n + " body", look.body), hat = Mat(n + " hat", look.hat);
    Part(f, "Body", MeshKind::Capsule, {0, 0.24f * s, 0}, {0.22f * s, 0.46f * s, 0.22f * s}, body);
    Part(f, "Head", MeshKind::Sphere, {0, 0.55f * s, 0}, Vector3(0.2f * s), Mat("skin", {0.96f, 0.8f, 0.66f}));
    switch (look.type) {
        case game::UnitType::viking:  // round helmet with two horns
            Part(f, "Helmet", MeshKind::Sphere, {0, 0.61f * s, 0}, {0.22f * s, 0.12f * s, 0.22f * s}, hat);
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
    return engine::MakeTemplate(PieceName(look.type, level), [look, level](SceneObject& root) {
        auto& piece = root.AddComponent<game::UnitMergeable>();
        piece.unitType = look.type;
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
        for (int i = 0; i < count; ++i) Figure(root, look, i, spots[count - 1][i], fs);
        engine::Transform* anchor = nullptr;
        StarsAnchor(root, anchor, 1.0f * s);
        piece.uiPositionTarget = anchor;
    });
}

engine::TemplateRef WeaponPieceTemplate(game::WeaponType type, int level) {
    return engine::MakeTemplate(PieceName(type, level), [type, level](SceneObject& root) {
        auto& piece = root.AddComponent<game::WeaponMergeable>();
        piece.weaponType = type;
        piece.SetSettings(WeaponSettingsFor(type, level));
        float s = 0.85f + 0.13f * static_cast<float>(level);
        MaterialRef accent = Mat("accent " + std::to_string(level), LevelAccent(level));
        MaterialRef wood = Mat("wood", {0.5f, 0.3f, 0.14f});
        MaterialRef steel = Mat("steel", {0.75f, 0.78f, 0.82f});
        MaterialRef dark = Mat("gunmetal", {0.2f, 0.22f, 0.25f});
        Part(root, "Plinth", MeshKind::Box, {0, 0.04f, 0}, {0.8f, 0.08f, 0.8f}, Mat("plinth", {0.42f, 0.4f, 0.38f}));
        Part(root, "Trim", MeshKind::Box, {0, 0.085f, 0}, {0.62f, 0.02f, 0.62f}, accent);
        SceneObject& w = root.world().CreateObject("Weapon", &root);
        w.transform().SetLocalPosition({0, 0.1f, 0});
        float top = 0;
        switch (type) {
            case game::WeaponType::sword: {  // upright blade, cross guard, grip, pommel
                MaterialRef blade = level >= 2 ? Mat("blade gold", {1.0f, 0.86f, 0.35f}) : steel;
                Part(w, "Grip", MeshKind::Cylinder, {0, 0.12f * s, 0}, {0.06f * s, 0.2f * s, 0.06f * s}, wood);
                Part(w, "Pommel", MeshKind::Sphere, {0, 0.02f * s, 0}, Vector3(0.09f * s), accent);
                Part(w, "Guard", MeshKind::Box, {0, 0.24f * s, 0}, {0.36f * s, 0.05f * s, 0.07f * s}, accent);
                Part(w, "Blade", MeshKind::Box, {0, 0.62f * s, 0}, {0.1f * s, 0.72f * s, 0.025f * s}, blade);
                Part(w, "Tip", MeshKind::Cone, {0, 1.02f * s, 0}, {0.1f * s, 0.1f * s, 0.025f * s}, blade);
                if (level >= 3) Part(w, "Gem", MeshKind::Sphere, {0, 0.24f * s, 0.04f * s}, Vector3(0.06f * s), Mat("gem", {0.2f, 0.9f, 1.0f}));
                top = 1.1f * s;
                break;
            }
            case game::WeaponType::rifle: {  // stock and barrel lying across, raised on a rest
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
                Part(w, "Band", MeshKind::Box, {0, 0.72f * s, 0}, {0.1f * s, 0.26f * s, 0.26f * s}, accent);
                if (level >= 3) Part(w, "Spike", MeshKind::Cone, {0, 0.9f * s, 0}, Vector3(0.1f * s, 0.14f * s, 0.1f * s), accent);
                top = 0.95f * s;
                break;
            }
        }
        engine::Transform* anchor = nullptr;
        StarsAnchor(root, anchor, top + 0.35f);
        piece.uiPositionTarget = anchor;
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
