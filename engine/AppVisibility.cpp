/*
 * Keeps a plain bool that starts true, so readers before the first SetShown see the app as shown.
 */
#include "engine/AppVisibility.h"

namespace engine {

namespace {
bool gShown = true;
}

bool AppVisibility::Shown() { return gShown; }
void AppVisibility::SetShown(bool shown) { gShown = shown; }

}  // namespace engine
