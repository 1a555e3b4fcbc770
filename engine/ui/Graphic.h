#pragma once
// Base of the drawn UI elements: a colour and whether the element catches the pointer.
// Graphics draw on the RectTransform of their object; they hold data only, the renderer
// draws them and UIInput hit-tests them.
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Graphic : public Component {
public:
    Color color{1, 1, 1, 1};
    bool raycastTarget = true;  // takes part in UI hit tests

    RectTransform* rectTransform() const { return object().GetComponent<RectTransform>(); }
};

}  // namespace engine
