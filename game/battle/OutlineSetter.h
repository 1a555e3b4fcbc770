#pragma once
// The coloured outline of a fighter's body. A fighter is drawn by several limb renderers, so
// besides `rend` the setter may carry the other renderers of the same body; all of them get
// the same writes, on their own material instances, and only when the outline changes.
#include <vector>

#include "engine/Component.h"
#include "engine/Material.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace game {

class OutlineSetter : public engine::Component {
public:
    engine::Ref<engine::MeshRenderer> rend;                // authored
    std::vector<engine::Ref<engine::MeshRenderer>> others;  // authored: the rest of the body
    engine::Color color{0, 0, 0, 0};                        // (0, 0, 0, 0): not set yet

    bool HasOutline() const { return hasOutline; }

    void OnFirstFrame() override;
    void SetOuline(bool b);
    // The first colour set wins; it shows the next time the outline is switched on.
    void SetColor(engine::Color col);

private:
    void Write(float width, engine::Color c, bool withWidth);

    bool hasOutline = false;
};

}  // namespace game
