#include "content/board/Board.h"

#include <algorithm>
#include <cassert>
#include <string>

#include "content/Layers.h"
#include "content/MeshParts.h"
#include "content/battle/Balance.h"
#include "content/battle/Fighters.h"
#include "content/board/HeldWeaponLook.h"
#include "content/board/PieceLooks.h"
#include "content/presentation/ParticleLook.h"
#include "engine/Assert.h"
#include "engine/Transform.h"
#include "engine/World.h"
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

// "Piece <type> <level>": scripts and the save's readers find pieces by this name.
template <class SubType>
std::string PieceName(SubType type, int level) {
    return std::string("Piece ") + game::Name(type) + " " + std::to_string(level);
}

// The materials of one piece: its level's accent, its unit kind's colour (unit pieces) and the
// shared finishes.
struct PieceFinishes {
    int level;
    const UnitPieceKind* unit = nullptr;

    MaterialRef operator()(Finish f) const {
        if (f == Finish::accent) {
            const int last = static_cast<int>(palette::kLevelAccents.size()) - 1;
            return Mat("accent " + std::to_string(level), palette::kLevelAccents[static_cast<size_t>(std::clamp(level, 0, last))]);
        }
        if (f == Finish::unitColor) {
            assert(unit && "a unit colour on a piece of no unit kind");
            return Mat(std::string(game::Name(unit->type)) + " base", unit->color);
        }
        for (const FinishRow& row : kFinishes)
            if (row.finish == f) return Mat(row.material, row.color);
        assert(!"finish without a row");
        return Mat(kFinishes[0].material, kFinishes[0].color);
    }
};

SceneObject& AddPart(SceneObject& parent, const PiecePart& part, const PieceFinishes& finishes) {
    return Part(parent, part.name, part.mesh, part.pos, part.size, finishes(part.finish));
}

SceneObject& Point(SceneObject& parent, const char* name, Vector3 pos) {
    SceneObject& o = parent.world().CreateObject(name, &parent);
    o.transform().SetLocalPosition(pos);
    return o;
}

engine::Transform* StarsAnchor(SceneObject& root, BadgeAnchor at) {
    return &Point(root, "StarsAnchor", {0, at.height, at.front}).transform();
}

engine::TemplateRef UnitPieceTemplate(const UnitPieceKind& kind, int level) {
    return engine::MakeTemplate(PieceName(kind.type, level), [&kind, level](SceneObject& root) {
        const UnitPieceLook& look = kUnitPiece;
        auto& piece = root.AddComponent<game::UnitMergeable>();
        piece.unitType = kind.type;
        piece.fighterSettings = UnitSettingsFor(kind.type);
        const PieceFinishes finishes{level, &kind};
        AddPart(root, look.base, finishes);
        AddPart(root, look.ring, finishes);
        // The figures are the piece's fighters, in list order: one per level.
        const int count = std::min(level + 1, kPieceLevels);
        const float build = 1.0f + look.growthPerLevel * static_cast<float>(level);
        const float figure = count >= look.crowdFrom ? build * look.crowdScale : build;
        for (int i = 0; i < count; ++i) {
            SceneObject& f = root.world().CreateObject("Fighter " + std::to_string(i), &root);
            f.transform().SetLocalPosition(look.spots[count - 1][i]);
            piece.fighterGroup->emplace_back(&BuildFighter(f, KindOf(kind.type), look.figureScale * figure));
        }
        piece.uiPositionTarget = StarsAnchor(root, look.badge);
    });
}

// The kind's weapon component, wired to the point its effect plays on and to that effect.
// (Checked here rather than by a static_assert: the sanitizer build cannot fold the effect
// rows' addresses into a constant.)
game::BaseWeapon& AddWeapon(SceneObject& root, const WeaponModel& model, SceneObject* effectPoint) {
    ENGINE_ASSERT(model.type == game::WeaponType::sword || (effectPoint && model.effect),
                  "a rifle or a hammer plays its effect on its effect point");
    switch (model.type) {
        case game::WeaponType::rifle: {
            auto& rifle = root.AddComponent<game::Rifle>();
            rifle.shootPoint = &effectPoint->transform();
            rifle.shootPs = &AddParticles(*effectPoint, *model.effect);
            return rifle;
        }
        case game::WeaponType::hammer: {
            auto& hammer = root.AddComponent<game::Hammer>();
            hammer.hammerTip = &effectPoint->transform();
            hammer.hitEffect = &AddParticles(*effectPoint, *model.effect);
            return hammer;
        }
        default: return root.AddComponent<game::Sword>();
    }
}

// Weapon pieces: the weapon's model on a plinth. Each is also the template of the weapon a
// fighter holds: a kinematic body, colliders, a grip point and its weapon component (off on the
// board), which a copy turns on. Held, the blade, barrel or haft points along the hand's +z.
engine::TemplateRef WeaponPieceTemplate(const WeaponModel& model, int level) {
    return engine::MakeTemplate(PieceName(model.type, level), [&model, level](SceneObject& root) {
        const WeaponPieceLook& look = kWeaponPiece;
        root.SetLayer(LayerIndex(Layer::HeldWeapon));
        auto& piece = root.AddComponent<game::WeaponMergeable>();
        piece.weaponType = model.type;
        piece.SetSettings(WeaponSettingsFor(model.type, level));
        auto& body = root.AddComponent<engine::Rigidbody>();
        body.SetKinematic(true);
        body.mass = look.mass;
        auto& held = root.AddComponent<HeldWeaponLook>();
        const float s = look.scaleBase + look.scalePerLevel * static_cast<float>(level);
        const float heldLength = look.heldLength * (1.0f + look.heldGrowthPerLevel * static_cast<float>(level));
        const PieceFinishes finishes{level};
        held.stand.emplace_back(&AddPart(root, look.plinth, finishes));
        held.stand.emplace_back(&AddPart(root, look.trim, finishes));

        SceneObject& w = root.world().CreateObject("Weapon", &root);
        w.SetLayer(LayerIndex(Layer::HeldWeapon));
        w.transform().SetLocalPosition(look.modelPos);
        held.model = &w.transform();
        const engine::Quaternion alongZ = engine::math::Euler(90, 0, 0);
        for (const WeaponPart& part : model.parts) {
            if (level < part.fromLevel) continue;
            const Finish finish = part.gilded && level >= kGildedFrom ? *part.gilded : part.finish;
            SceneObject& o = Part(w, part.name, part.mesh, part.pos * s, part.size * s, finishes(finish),
                                  part.alongZ ? alongZ : engine::math::Identity());
            if (part.stand) held.stand.emplace_back(&o);
        }
        SceneObject& grip = Point(w, "Grip Point", model.grip * s);
        SceneObject* effectPoint = model.effectPoint ? &Point(w, model.effectPoint, model.effectPos * s) : nullptr;
        for (const WeaponBox& box : model.colliders) {
            auto& c = w.AddComponent<engine::BoxCollider>();
            c.center = box.center * s;
            c.size = box.size * s;
            piece.col.emplace_back(&c);
        }
        game::BaseWeapon& weapon = AddWeapon(root, model, effectPoint);
        if (model.upright) weapon.gripRotation = engine::math::Euler(-90, 0, 0);
        // In hand the model shrinks from its length on the board to the held length.
        held.heldScale = heldLength * model.heldStretch / (model.ownScale * model.length * s);

        // Off on the board: only a copy made for a fighter fights.
        weapon.SetEnabled(false);
        weapon.heldLayer = LayerIndex(Layer::HeldWeapon);
        weapon.looseLayer = LayerIndex(Layer::Weapon);
        weapon.leaveSimulationAtRest = true;  // the loose weapons' layer meets only the ground
        piece.weapon = &weapon;
        piece.rb = &body;
        piece.jointForProp = &grip.transform();
        piece.uiPositionTarget = StarsAnchor(root, look.badge);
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
    for (const UnitPieceKind& kind : kUnitPieceKinds) {
        auto chain = Chain(game::MergeableType::unit, kind.type, [&](int l) { return UnitPieceTemplate(kind, l); });
        chain->SetUnitType(kind.type);
        deps.mergeData.push_back(chain);
    }
    for (const WeaponModel& model : kWeaponModels) {
        auto chain = Chain(game::MergeableType::weapon, model.type, [&](int l) { return WeaponPieceTemplate(model, l); });
        chain->SetWeaponType(model.type);
        deps.mergeData.push_back(chain);
    }
}

}  // namespace content
