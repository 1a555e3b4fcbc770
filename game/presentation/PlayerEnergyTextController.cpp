#include "game/presentation/PlayerEnergyTextController.h"

#include <string>

#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"

namespace game {

void PlayerEnergyTextController::UpdateText(int newEnergy, float valueChangeDuration) {
    // The older count stops where it is; the new one goes on from the number it reached.
    count_.Kill();
    running = true;
    count_ = engine::Tween::To<int>(
                 *this, [this] { return displayedValue; }, [this](int v) { displayedValue = v; }, newEnergy,
                 valueChangeDuration)
                 .SetEase(engine::Ease::OutCubic)
                 .OnKill([this] {
                     // The last step of a count runs in the tween phase: show its value before
                     // the count stops writing.
                     WriteLabel();
                     running = false;
                 });
}

void PlayerEnergyTextController::OnAfterFrame() {
    if (running) WriteLabel();
}

void PlayerEnergyTextController::WriteLabel() {
    if (displayedValue == lastValue) return;
    lastValue = displayedValue;
    if (engine::Text* t = text.get()) t->text = std::to_string(displayedValue);
}

}  // namespace game
