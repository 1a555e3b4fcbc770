#pragma once
// A panel that can be shown and hidden: by the triggers "Show" / "Hide" of its animator (the
// object stays active, so its per-frame work goes on while hidden) or by its own active flag.
namespace game {

class IShowableUI {
public:
    virtual ~IShowableUI() = default;
    virtual void Show() = 0;
    virtual void Hide() = 0;
};

}  // namespace game
