/*
 * Places a badge over its target and lights the stars for a level. Showing only ever adds stars
 * and BackToPool puts them out, so a badge has to pass through it before it is initialized for
 * another level.
 */
#include "game/presentation/PlayerUnitStarsController.h"

#include <string>

#include "engine/Log.h"
#include "game/presentation/PlayerUnitBigStar.h"
#include "game/presentation/PlayerUnitSmallStars.h"

namespace game {

void PlayerUnitStarsController::Initialize(int level, engine::Transform* target) {
    uiPositionTarget = target;
    SetEnabled(true);
    MoveUiToPosition(target);
    ShowStars(level);
}

void PlayerUnitStarsController::ShowStars(int level) {
    // With epicLevel 4, level 3 asks for three small stars, 4 lights the big star and 5 only logs
    // the error.
    if (level < epicLevel) {
        if (PlayerUnitSmallStars* s = smallStars.get()) s->Show(level);
    } else if (level == epicLevel) {
        if (PlayerUnitBigStar* b = bigStar.get()) b->Show();
    } else {
        engine::Log::Error("Unit cannot be " + std::to_string(level) + " level!");
    }
}

// The object is already inactive (or on its way): only the stars go out here.
void PlayerUnitStarsController::BackToPool() {
    if (PlayerUnitSmallStars* s = smallStars.get()) s->HideAllStars();
    if (PlayerUnitBigStar* b = bigStar.get()) b->Hide();
}

}  // namespace game
