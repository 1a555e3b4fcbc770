#include "game/battle/OutlineSetter.h"

#include "game/core/StaticSettings.h"

namespace game {

namespace {
constexpr engine::Color kBlack{0, 0, 0, 1};
constexpr float kOnWidth = 4.0f;
// Off is a thin black contour, not the absence of one.
constexpr float kOffWidth = 0.1f;
}  // namespace

void OutlineSetter::OnFirstFrame() {
    // The width keeps the material's authored value.
    Write(0, kBlack, false);
}

void OutlineSetter::SetOuline(bool b) {
    if (b == hasOutline) return;
    hasOutline = b;
    Write(b ? kOnWidth : kOffWidth, b ? color : kBlack, true);
}

void OutlineSetter::SetColor(engine::Color col) {
    if (color == engine::Color(0, 0, 0, 0)) color = col;
}

void OutlineSetter::Write(float width, engine::Color c, bool withWidth) {
    auto write = [&](engine::MeshRenderer* r) {
        if (!r) return;
        engine::Material& m = r->MaterialInstance();
        if (withWidth) m.SetFloat(StaticSettings::outlineWidth, width);
        m.SetColor(StaticSettings::outlineColor, c);
    };
    write(rend.get());
    for (auto& r : others) write(r.get());
}

}  // namespace game
