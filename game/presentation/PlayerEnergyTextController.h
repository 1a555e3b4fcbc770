#pragma once
// A counted number: UpdateText counts `displayedValue` to a new value (ease out-cubic) and the
// label is rewritten only in frames in which the shown integer changes. A new count replaces
// one still under way, starting from the number shown, so the label always follows the newest
// count and ends on the last value pushed.
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/tween/TweenHandle.h"

namespace engine {
class Text;
}

namespace game {

class PlayerEnergyTextController : public engine::Component {
public:
    engine::Ref<engine::Text> text;  // authored

    void UpdateText(int newEnergy, float valueChangeDuration);

    int DisplayedValue() const { return displayedValue; }
    // The number last written to the label; none before the first write.
    bool HasShown() const { return lastValue != kNotShown; }
    int LastValue() const { return lastValue; }
    bool Running() const { return running; }

    // After the tween phase, so the label shows the count's value of this very frame.
    void OnAfterFrame() override;

private:
    static constexpr int kNotShown = 2147483647;
    void WriteLabel();

    int displayedValue = 0;
    int lastValue = kNotShown;
    bool running = false;
    engine::TweenHandle count_;
};

}  // namespace game
