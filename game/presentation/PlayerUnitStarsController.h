#pragma once
// The star badge over a board piece: taken from the pool under the units panel, it follows its
// piece on screen every frame and shows the piece's level + 1 as small stars, or the big star
// at the top level. Deactivating it hides its stars and frees it for the pool.
#include <memory>

#include "engine/Object.h"
#include "game/presentation/UIElementWithTarget.h"

namespace game {

class Deps;
class PlayerUnitSmallStars;
class PlayerUnitBigStar;

class PlayerUnitStarsController : public UIElementWithTarget {
public:
    std::shared_ptr<Deps> deps;  // authored on the template; not read
    engine::Ref<PlayerUnitSmallStars> smallStars;  // authored
    engine::Ref<PlayerUnitBigStar> bigStar;        // authored

    void OnInstantiated(ObjectPool&) override {}
    void OnTakeFromPool() override {}
    void BackToPool() override;

    // `level`: the piece's 0-based level + 1; `target`: the piece's badge anchor.
    void Initialize(int level, engine::Transform* target);

    // After the pieces have moved this frame.
    void OnAfterFrame() override { MoveUiToPosition(uiPositionTarget.get()); }
    void OnDisable() override { BackToPool(); }

private:
    void ShowStars(int level);
    int epicLevel = 4;
};

}  // namespace game
