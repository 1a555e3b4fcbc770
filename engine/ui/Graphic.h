#pragma once
// Base of the drawn UI elements: a colour and whether the element catches the pointer.
// Graphics draw on the RectTransform of their object: each says what it draws through
// Draw, which the frame's draw list builder calls in draw order, and UIInput hit-tests them.
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class UiPainter;

class Graphic : public Component {
public:
    Color color{1, 1, 1, 1};
    bool raycastTarget = true;  // takes part in UI hit tests

    RectTransform* rectTransform() const { return object().GetComponent<RectTransform>(); }

    // Appends what the graphic draws this frame, in its element's layout space
    // (painter.Placement()); a bare graphic draws nothing.
    virtual void Draw(UiPainter&) const {}
};

}  // namespace engine
