#pragma once
// The formation layout tool's scene: a camera and the tool, which
// lays out its sphere of coloured points at its first frame.
#include "engine/World.h"

namespace content {

// Installs the tool's scene builder in `world` and loads it. The run keeps no shared context.
void BootFormationTool(engine::World& world);
void BuildFormationToolScene(engine::World& world);

}  // namespace content
