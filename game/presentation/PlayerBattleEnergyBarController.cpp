#include "game/presentation/PlayerBattleEnergyBarController.h"

#include <algorithm>

#include "engine/tween/Tween.h"
#include "engine/ui/Slider.h"

namespace game {

void PlayerBattleEnergyBarController::UpdateSlider(int newCurrentEnergy, int newMaxEnergy, float valueChangeDuration) {
    engine::Slider* s = slider.get();
    if (!s) return;
    s->maxValue = static_cast<float>(newMaxEnergy);
    engine::Ref<engine::Slider> target(s);
    engine::Tween::To<float>(
        *this, [target] { return target ? target->value : 0.0f; },
        [target](float v) {
            // The slider's own range bounds the value.
            if (target) target->value = std::max(target->minValue, std::min(v, target->maxValue));
        },
        static_cast<float>(newCurrentEnergy), valueChangeDuration)
        .SetEase(engine::Ease::OutCubic);
}

}  // namespace game
