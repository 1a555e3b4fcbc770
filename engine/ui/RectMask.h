#pragma once
// Clips the subtree of its UI element to the element's rectangle, as UI toolkits' rectangular
// masks do: nothing of the subtree outside it is drawn or hit. A turned mask clips to the
// upright rectangle around it. Masks nest: what stays visible is where all of them overlap.
// The layout works the clip out (RectTransform::PlaceIn); the component holds no data.
#include "engine/Component.h"

namespace engine {

class RectMask : public Component {};

}  // namespace engine
