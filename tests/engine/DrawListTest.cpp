// A frame's draw list built from a small scene with no window: what each section holds, in the
// order it is drawn, and the text layout the UI's labels go through.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/Camera.h"
#include "engine/Material.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/TrailRenderer.h"
#include "engine/render/DrawListBuilder.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "support/TestSupport.h"
#include "support/UiElements.h"

using namespace engine;

namespace {

// The system's faces, baked once for every test here.
const FontSet& BakedFonts() {
    static const FontSet fonts = [] {
        FontSet f;
        f.LoadSystemFaces();
        return f;
    }();
    return fonts;
}

void ExpectVec3Near(Vector3 got, Vector3 want, float tol = 1e-4f) {
    EXPECT_NEAR(got.x, want.x, tol);
    EXPECT_NEAR(got.y, want.y, tol);
    EXPECT_NEAR(got.z, want.z, tol);
}

// A scene of its own per test on a 400 x 600 screen, with a main camera when asked.
class DrawListFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(BakedFonts().regular.Loaded() && BakedFonts().bold.Loaded()) << "DejaVu Sans not installed";
        world.SetScreenSize({400, 600});
    }
    void AddCamera() {
        SceneObject& cam = world.CreateObject("Main Camera");
        cam.AddComponent<Camera>();
        cam.transform().SetPosition({0, 7, -9});
        cam.transform().LookAt({0, 0, 0});
    }
    MeshRenderer& AddMesh(const std::string& name, MeshKind kind, Vector3 pos, Vector3 size, MaterialRef mat) {
        SceneObject& o = world.CreateObject(name);
        o.transform().SetPosition(pos);
        auto& r = o.AddComponent<MeshRenderer>();
        r.mesh = kind;
        r.meshSize = size;
        r.SetSharedMaterial(std::move(mat));
        return r;
    }
    SceneObject& AddCanvas() {
        SceneObject& c = world.CreateObject("UI");
        c.AddComponent<Canvas>();
        return c;
    }
    // An element placed by its centre from its parent's bottom-left corner.
    RectTransform& AddElement(const std::string& name, SceneObject& parent, Vector2 at, Vector2 size) {
        return testing_support::PlaceElement(world, name, parent, at, size);
    }
    const DrawList& Build() {
        builder.Build(world, light, BakedFonts(), list);
        return list;
    }

    World world;
    LightSettings light;
    DrawListBuilder builder;
    DrawList list;
};

TEST_F(DrawListFixture, TheScenesMeshesOutlinesDiscsTrailsAndParticlesInDrawOrder) {
    AddCamera();
    MaterialRef ground = MakeMaterial("ground", {0.3f, 0.6f, 0.2f});
    ground->SetFloat(Material::PropertyToId("_OutlineWidth"), 4);
    ground->SetColor(Material::PropertyToId("_OutlineColorVertex"), {1, 0, 0, 1});
    AddMesh("Floor", MeshKind::Box, {0, 0, 0}, {4, 1, 4}, ground);
    // A ball half a unit over the floor's top, and a capsule off the floor: only the ball
    // gets a disc.
    AddMesh("Ball", MeshKind::Sphere, {0, 1.5f, 0}, {1, 1, 1}, MakeMaterial("ball", {0.9f, 0.1f, 0.1f}));
    AddMesh("Pill", MeshKind::Capsule, {3, 0, 0}, {0.5f, 2, 0.5f}, MakeMaterial("pill", {0.9f, 0.8f, 0.1f}));
    AddMesh("Nothing", MeshKind::None, {0, 0, 0}, {1, 1, 1}, MakeMaterial("none", {1, 1, 1}));
    AddMesh("Off", MeshKind::Box, {0, 0, 0}, {1, 1, 1}, MakeMaterial("off", {1, 1, 1})).SetEnabled(false);
    AddMesh("Flat", MeshKind::Box, {0, 0, 0}, {1, 0, 1}, MakeMaterial("flat", {1, 1, 1}));
    // Transparent ones, the near one made first: drawn far to near.
    AddMesh("Near", MeshKind::Sphere, {0, 0, -4}, {1, 1, 1}, MakeMaterial("near", {1, 1, 1, 0.5f}, true));
    AddMesh("Far", MeshKind::Sphere, {0, 0, 4}, {1, 1, 1}, MakeMaterial("far", {0, 0, 1, 0.5f}, true));

    SceneObject& mover = world.CreateObject("Mover");
    auto& trail = mover.AddComponent<TrailRenderer>();
    trail.time = 10;
    for (int i = 0; i < 3; ++i) {
        mover.transform().SetPosition({float(i), 1, 0});
        world.Step(1.0f / 60);
    }
    ASSERT_EQ(trail.Points().size(), 3u);
    SceneObject& fx = world.CreateObject("Sparks");
    fx.transform().SetPosition({0, 2, 0});
    auto& sparks = fx.AddComponent<ParticleSystem>();
    sparks.burstCount = 4;
    sparks.startSize = 0.3f;
    sparks.Play();

    const DrawList& l = Build();
    ASSERT_TRUE(l.hasView);
    ASSERT_EQ(l.opaque.size(), 3u);  // the floor, the ball, the pill: no mesh, disabled and flat ones left out
    EXPECT_EQ(l.opaque[0].mesh, MeshKind::Box);
    EXPECT_FLOAT_EQ(l.opaque[0].outlineWidth, 0.04f);  // hundredths of a unit
    EXPECT_EQ(l.opaque[0].outlineColor, Color(1, 0, 0, 1));
    EXPECT_EQ(l.opaque[0].color, Color(0.3f, 0.6f, 0.2f));
    EXPECT_EQ(l.opaque[1].mesh, MeshKind::Sphere);
    EXPECT_EQ(l.opaque[1].outlineWidth, 0);
    // The capsule's mesh is made for its 4:1 ratio; the model scales that mesh to 2 high.
    EXPECT_EQ(l.opaque[2].mesh, MeshKind::Capsule);
    EXPECT_EQ(l.opaque[2].capsuleRatio, 80);
    EXPECT_NEAR(glm::length(Vector3(l.opaque[2].model[1])), 0.5f, 1e-5f);

    ASSERT_EQ(l.shadows.size(), 1u);
    ExpectVec3Near(l.shadows[0].centre, {0, 0.51f, 0});
    EXPECT_NEAR(l.shadows[0].diameter, 2.6f / 1.3f * 0.5f, 1e-5f);  // lifted half a unit: smaller

    ASSERT_EQ(l.transparent.size(), 2u);
    EXPECT_EQ(l.transparent[0].color, Color(0, 0, 1, 0.5f));
    EXPECT_GT(l.transparent[0].depth, l.transparent[1].depth);

    // Two segments, two triangles each, facing the camera: their sides cross the path.
    EXPECT_EQ(l.trails, 1);
    ASSERT_EQ(l.ribbons.size(), 12u);
    for (const SpriteVertex& v : l.ribbons) EXPECT_NEAR(v.position.x, std::round(v.position.x), 1e-4f);
    ASSERT_EQ(l.particles.size(), 4u);
    ExpectVec3Near(l.particles[0].position, {0, 2, 0});
    EXPECT_FLOAT_EQ(l.particles[0].size, 0.3f);

    // Without a camera: no view, nothing of the scene.
    world.Destroy(world.Find("Main Camera"));
    world.Step(1.0f / 60);
    const DrawList& none = Build();
    EXPECT_FALSE(none.hasView);
    EXPECT_TRUE(none.opaque.empty() && none.shadows.empty() && none.transparent.empty() && none.ribbons.empty() &&
                none.particles.empty());
}

TEST_F(DrawListFixture, TheUisShapesAndGlyphRunsInHierarchyOrderWithTheirClip) {
    SceneObject& canvas = AddCanvas();
    RectTransform& panel = AddElement("Panel", canvas, {100, 100}, {100, 100});
    Image& panelImage = panel.object().AddComponent<Image>();
    panelImage.sprite = "rounded";
    panelImage.cornerRadius = 10;
    panel.object().AddComponent<RectMask>();
    // Centred on the panel's right edge: half of it is clipped away.
    RectTransform& dot = AddElement("Dot", panel.object(), {100, 50}, {40, 40});
    dot.object().AddComponent<Image>().sprite = "circle";
    RectTransform& bar = AddElement("Bar", canvas, {300, 100}, {100, 20});
    auto& slider = bar.object().AddComponent<Slider>();
    slider.value = 0.25f;
    RectTransform& label = AddElement("Label", canvas, {200, 400}, {300, 100});
    auto& text = label.object().AddComponent<Text>();
    text.text = "AB";
    text.shadow = true;
    text.color = {1, 1, 0, 1};
    AddElement("Hidden", canvas, {0, 0}, {10, 10}).object().AddComponent<Image>().color.a = 0;
    // Wholly outside its mask, and under a panel scaled to nothing: neither draws.
    AddElement("Outside", panel.object(), {200, 50}, {20, 20}).object().AddComponent<Image>();
    RectTransform& folded = AddElement("Folded", canvas, {300, 300}, {100, 100});
    folded.transform().SetLocalScale({0, 0, 1});
    AddElement("FoldedChild", folded.object(), {50, 50}, {40, 40}).object().AddComponent<Image>();

    const UiDrawList& ui = Build().ui;
    EXPECT_EQ(ui.screen, Vector2(400, 600));
    using Kind = UiItem::Kind;
    ASSERT_EQ(ui.items.size(), 6u);
    const Kind kinds[] = {Kind::Rounded, Kind::Ellipse, Kind::Rounded, Kind::Rounded, Kind::Glyphs, Kind::Glyphs};
    for (size_t i = 0; i < 6; ++i) EXPECT_EQ(ui.items[i].kind, kinds[i]) << "item " << i;

    const UiItem& p = ui.items[0];
    EXPECT_EQ(p.min, Vector2(50, 50));
    EXPECT_EQ(p.max, Vector2(150, 150));
    EXPECT_EQ(p.radius, 10);
    // The dot keeps its whole shape; its placement's clip cuts it at the panel's edge.
    const UiItem& d = ui.items[1];
    EXPECT_EQ(d.min, Vector2(130, 80));
    EXPECT_EQ(d.max, Vector2(170, 120));
    const UIPlacement& dotAt = ui.placements[d.placement];
    ASSERT_TRUE(dotAt.clipped);
    EXPECT_EQ(dotAt.clip.Max(), Vector2(150, 150));
    EXPECT_EQ(dotAt.clip.Min(), Vector2(50, 50));
    EXPECT_FALSE(ui.placements[ui.items[2].placement].clipped);
    // The slider: its background, then its fill a quarter along, both with the whole bar's shape.
    EXPECT_EQ(ui.items[2].color, slider.backgroundColor);
    EXPECT_EQ(ui.items[3].color, slider.fillColor);
    EXPECT_EQ(ui.items[3].max.x, 275);
    EXPECT_EQ(ui.items[3].half, ui.items[2].half);
    // The label: its dark shadow first, then the glyphs, one per letter, inside the label.
    const UiItem& shadow = ui.items[4];
    const UiItem& glyphs = ui.items[5];
    EXPECT_EQ(shadow.color, Color(0, 0, 0, 0.45f));
    EXPECT_EQ(glyphs.color, Color(1, 1, 0, 1));
    ASSERT_EQ(glyphs.count, 2u);
    EXPECT_EQ(shadow.count, 2u);
    const Rect lr = label.ScreenRect();
    for (uint32_t i = glyphs.first; i < glyphs.first + glyphs.count; ++i) {
        EXPECT_TRUE(lr.Contains(ui.glyphs[i].min) && lr.Contains(ui.glyphs[i].max)) << "glyph " << i;
        // The shadow's glyph lies a little right and below, by the font size.
        const Vector2 off = ui.glyphs[shadow.first + i - glyphs.first].min - ui.glyphs[i].min;
        EXPECT_NEAR(off.x, 0.04f * text.fontSize, 1e-3f);
        EXPECT_NEAR(off.y, -0.06f * text.fontSize, 1e-3f);
    }
    EXPECT_EQ(ui.QuadCount(), 8u);
}

// A button's images draw darker while the pointer holds it down, and its label does not.
TEST_F(DrawListFixture, AHeldButtonsImagesDrawDarker) {
    world.CreateObject("EventSystem").AddComponent<EventSystem>();
    SceneObject& canvas = AddCanvas();
    RectTransform& rt = AddElement("Button", canvas, {100, 100}, {100, 60});
    rt.object().AddComponent<Image>().color = {1, 0.5f, 0.25f, 1};
    rt.object().AddComponent<Text>().text = "Go";
    auto& button = rt.object().AddComponent<Button>();
    auto colours = [&] {
        const UiDrawList& ui = Build().ui;
        EXPECT_EQ(ui.items.size(), 2u);
        return std::pair(ui.items[0].color, ui.items[1].color);
    };
    testing_support::StepFrames(world, 1);
    EXPECT_EQ(colours(), std::pair(Color(1, 0.5f, 0.25f, 1), Color(1, 1, 1, 1)));
    world.pointer().Down({100, 100});
    testing_support::StepFrames(world, 1);
    ASSERT_TRUE(button.IsHeld());
    EXPECT_EQ(colours(), std::pair(Color(0.82f, 0.41f, 0.205f, 1), Color(1, 1, 1, 1)));
    world.pointer().Up({100, 100});
    testing_support::StepFrames(world, 1);
    EXPECT_EQ(colours().first, Color(1, 0.5f, 0.25f, 1));
}

// A label under a panel scaled by 2 and turned a quarter: its glyphs twice the size in the
// panel's layout space, and the placement turns them onto the screen about the pivot.
TEST_F(DrawListFixture, ALabelsGlyphsFollowItsPanelsScaleAndTurn) {
    SceneObject& canvas = AddCanvas();
    RectTransform& plain = AddElement("Plain", canvas, {200, 100}, {200, 100});
    plain.object().AddComponent<Text>().text = "H";
    RectTransform& panel = AddElement("Panel", canvas, {200, 400}, {200, 100});
    panel.transform().SetLocalScale({2, 2, 1});
    panel.transform().SetLocalRotation(math::Euler(0, 0, 90));
    RectTransform& inner = AddElement("Inner", panel.object(), {100, 50}, {200, 100});
    inner.object().AddComponent<Text>().text = "H";
    // A rounded image beside it: its corners follow the scale too.
    Image& card = AddElement("Card", panel.object(), {100, 50}, {40, 40}).object().AddComponent<Image>();
    card.sprite = "rounded";
    card.cornerRadius = 6;

    const UiDrawList& ui = Build().ui;
    ASSERT_EQ(ui.items.size(), 3u);
    EXPECT_EQ(ui.items[2].kind, UiItem::Kind::Rounded);
    EXPECT_FLOAT_EQ(ui.items[2].radius, 12);
    EXPECT_FLOAT_EQ(ui.items[2].max.x - ui.items[2].min.x, 80);
    const UiGlyph& small = ui.glyphs[ui.items[0].first];
    const UiGlyph& big = ui.glyphs[ui.items[1].first];
    const Vector2 smallSize = small.max - small.min, bigSize = big.max - big.min;
    EXPECT_NEAR(bigSize.x, 2 * smallSize.x, 1e-3f);
    EXPECT_NEAR(bigSize.y, 2 * smallSize.y, 1e-3f);
    // Centred in the panel's rectangle in layout space, turned on screen: the glyph's centre
    // lands on the pivot, its height now along the screen's x.
    const UIPlacement& at = ui.placements[ui.items[1].placement];
    const Vector2 centre = at.ToScreen((big.min + big.max) * 0.5f);
    EXPECT_NEAR(centre.x, 200, 0.5f * bigSize.y);
    EXPECT_NEAR(centre.y, 400, 0.5f * bigSize.x);
    const Vector2 up = at.ToScreen(big.max) - at.ToScreen(Vector2(big.max.x, big.min.y));
    EXPECT_NEAR(up.x, -bigSize.y, 1e-3f);
    EXPECT_NEAR(up.y, 0, 1e-3f);
}

// Each alignment puts the block of lines against its side of the rectangle; lines go down by
// the line height.
TEST(TextLayoutTest, AlignmentPlacesTheBlockAgainstItsSideAndLinesGoDown) {
    const FontSet& fonts = BakedFonts();
    ASSERT_TRUE(fonts.regular.Loaded()) << "DejaVu Sans not installed";
    const Font& font = fonts.regular;
    const float px = 40;
    const Rect rect{100, 200, 400, 300};
    TextLayout layout;
    layout.SetText("Wide\nW");
    ASSERT_EQ(layout.LineCount(), 2u);
    const float lh = font.LineHeight(px);
    const float block = font.Ascent(px) - font.Descent(px) + lh;
    for (int a = 0; a < 9; ++a) {
        SCOPED_TRACE("alignment " + std::to_string(a));
        const auto glyphs = layout.Place(font, px, TextAlign(a), rect, {0, 0});
        ASSERT_EQ(glyphs.size(), 5u);
        Vector2 mn = glyphs[0].min, mx = glyphs[0].max;
        for (const UiGlyph& g : glyphs) mn = glm::min(mn, g.min), mx = glm::max(mx, g.max);
        const int col = a % 3, row = a / 3;
        // Glyph boxes sit within a few pixels of the pen's edges (their bearings).
        const float side[3] = {mn.x, (mn.x + mx.x) * 0.5f, mx.x};
        const float want[3] = {rect.x, rect.Center().x, rect.x + rect.width};
        EXPECT_NEAR(side[col], want[col], 4);
        const float top = row == 0 ? rect.y + rect.height : row == 1 ? rect.Center().y + block * 0.5f : rect.y + block;
        EXPECT_LE(mx.y, top + 0.5f);
        EXPECT_GT(mx.y, top - 0.25f * px);
        // The second line's W, a line lower than the first line's.
        EXPECT_NEAR(glyphs[0].min.y - glyphs[4].min.y, lh, 1e-3f);
    }
    // An offset moves every glyph by it.
    const auto centred = layout.Place(font, px, TextAlign::Center, rect, {0, 0});
    const std::vector<UiGlyph> plain(centred.begin(), centred.end());
    const auto moved = layout.Place(font, px, TextAlign::Center, rect, {3, -2});
    for (size_t i = 0; i < plain.size(); ++i) {
        EXPECT_NEAR(moved[i].min.x - plain[i].min.x, 3, 1e-3f);
        EXPECT_NEAR(moved[i].min.y - plain[i].min.y, -2, 1e-3f);
    }
}

}  // namespace
