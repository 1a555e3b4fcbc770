#pragma once
// Walks a world once a frame and fills its DrawList, with no GL: the main camera's view; every
// enabled mesh renderer into the opaque or the transparent list (sorted back to front) with
// its material's colour and outline; a shadow disc under every raised round opaque mesh; the
// trails as ribbons; the particles; then every canvas's UI in draw order, each graphic saying
// what it draws (Graphic::Draw). Tests build a scene's list without a window.
#include <memory>

#include "engine/render/DrawList.h"

namespace engine {

class World;
struct FontSet;

class DrawListBuilder {
public:
    DrawListBuilder();
    ~DrawListBuilder();
    DrawListBuilder(const DrawListBuilder&) = delete;
    DrawListBuilder& operator=(const DrawListBuilder&) = delete;

    // Clears `out` and fills it with this frame of `world`; text is laid out with `fonts`.
    void Build(World& world, const LightSettings& light, const FontSet& fonts, DrawList& out);

private:
    struct Scratch;
    std::unique_ptr<Scratch> scratch_;
};

}  // namespace engine
