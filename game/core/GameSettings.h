#pragma once
// Tuning of the board, the throw, the weapon cards, the formation, the fight energy cap and
// the camera blends.
#include "engine/Asset.h"
#include "engine/Material.h"
#include "engine/Math.h"
#include "engine/animation/AnimationCurve.h"
#include "game/core/Enums.h"

namespace game {

class GameSettings : public engine::DataAsset {
public:
    // The looks of a merge cell.
    struct CellMaterials {
        engine::MaterialRef empty;
        engine::MaterialRef taken;
        engine::MaterialRef canPlace;
        engine::MaterialRef canMerge;
        engine::MaterialRef cantMerge;
    };
    // The flight of a bought piece to its cell.
    struct ThrowSettings {
        engine::AnimationCurve yCurve;       // height over the flight progress 0..1
        float moveTime = 0.5f;               // seconds
        engine::Vector2 yHighPoint{1, 2};    // x lowest, y highest top height (0..5)
    };
    // A dragged weapon card.
    struct CardSettings {
        float cardMoveUpDistance = 0.05f;    // viewport units
        engine::Vector2 cardOffset{0, 0.05f};
        engine::Vector3 takenCardScale{0.8f, 0.8f, 0.8f};
        float scaleTime = 0.15f;
        float takenCardAlpha = 0.6f;
        float shakeDuration = 0.3f;
    };

    CellMaterials cellMaterials;
    float mouseMoveSpeed = 0.05f;  // seconds of smoothing

private:
    engine::Vector3 unitMouseOffset{0, 0, 0};
    engine::Vector3 weaponMouseOffset{0, 0, 0};

public:
    ThrowSettings throwSettings;
    CardSettings cardSettings;
    engine::Color groupColor{0.2f, 0.8f, 1.0f, 1.0f};
    float formationSpeed = 2.0f;
    float enemyPortalEndDist = 3.0f;
    int32_t maxEnergy = 10;  // 1..100
    float battleToMergeCameraTransitionDuration = 1.0f;
    float mergeToBattleCameraTransitionDuration = 1.5f;
    float enemyPortalDestructionCameraTransitionDuration = 1.0f;
    float enemyPortalEnergyTransferCameraTransitionDuration = 1.0f;

    // weaponMouseOffset for weapon, unitMouseOffset for any other kind.
    engine::Vector3 GetMouseOffset(MergeableType type) const {
        return type == MergeableType::weapon ? weaponMouseOffset : unitMouseOffset;
    }
    // Authoring.
    void SetMouseOffsets(const engine::Vector3& unit, const engine::Vector3& weapon) {
        unitMouseOffset = unit;
        weaponMouseOffset = weapon;
    }
};

}  // namespace game
