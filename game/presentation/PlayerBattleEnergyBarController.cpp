#include "game/presentation/PlayerBattleEnergyBarController.h"

#include <algorithm>

#include "engine/tween/Tween.h"
#include "engine/ui/Slider.h"

namespace game {

void PlayerBattleEnergyBarController::UpdateSlider(int newCurrentEnergy, int newMaxEnergy, float valueChangeDuration) {
    engine::Slider* s = slider.get();
    if (!s) return;
    s->maxValue = static_cast<float>(newMaxEnergy);
    // Capturing only `this` keeps the getter and setter in std::function's own storage, so a
    // push allocates nothing.
    engine::Tween::To<float>(
        *this, [this] { return slider ? slider->value : 0.0f; },
        [this](float v) {
            // The slider's own range bounds the value.
            if (engine::Slider* bar = slider.get()) bar->value = std::max(bar->minValue, std::min(v, bar->maxValue));
        },
        static_cast<float>(newCurrentEnergy), valueChangeDuration)
        .SetEase(engine::Ease::OutCubic);
}

}  // namespace game
