#pragma once
// Places the active children of its object in a row, in sibling order, from the left edge:
// `padding` before the first, `spacing` between, each at its own width and centred vertically,
// and sizes its own rectangle to the row. Runs after the frame's steps, so a child re-parented
// into the row during the frame settles in its slot before drawing.
#include "engine/Component.h"

namespace engine {

class HorizontalLayout : public Component {
public:
    float padding = 0;  // canvas units, at both ends
    float spacing = 0;

    void OnAfterFrame() override { Apply(); }
    void Apply();
};

}  // namespace engine
