// The UI's pointer events (press, drag begin, moves, end, release), handing a drag on to
// another object, the horizontal scroll view, the row layout and sibling order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/EventSystem.h"
#include "engine/ui/HorizontalLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "support/TestSupport.h"
#include "support/UiElements.h"

using namespace engine;

namespace {

// Writes every event it gets as one word, and can hand its drags on to another object.
class EventRecorder : public Component,
                      public IPointerPressHandler,
                      public IPointerReleaseHandler,
                      public IBeginDragHandler,
                      public IDragHandler,
                      public IEndDragHandler {
public:
    std::vector<std::string>* log = nullptr;
    std::string name;
    SceneObject* passTo = nullptr;

    void Note(const std::string& what, const PointerEventData& e) {
        log->push_back(name + " " + what + " " + std::to_string(int(e.position.x)));
    }
    void OnPointerPress(PointerEventData& e) override { Note("press", e); }
    void OnPointerRelease(PointerEventData& e) override { Note("release", e); }
    void OnBeginDrag(PointerEventData& e) override {
        Note("begin", e);
        UIEvents::BeginDrag(passTo, e);
    }
    void OnDrag(PointerEventData& e) override {
        Note("drag", e);
        UIEvents::Drag(passTo, e);
    }
    void OnEndDrag(PointerEventData& e) override {
        Note("end", e);
        UIEvents::EndDrag(passTo, e);
    }
};

struct UiScene {
    World world;
    SceneObject* canvas;
    std::vector<std::string> log;
    UiScene() {
        world.SetScreenSize({400, 400});
        canvas = &world.CreateObject("UI");
        canvas->AddComponent<Canvas>();
        world.CreateObject("EventSystem").AddComponent<EventSystem>();
    }
    RectTransform& Box(const std::string& name, Vector2 at, Vector2 size, SceneObject* parent = nullptr) {
        return testing_support::PlaceElement(world, name, parent ? *parent : *canvas, at, size);
    }
    EventRecorder& Record(SceneObject& o, const std::string& name) {
        auto& r = o.AddComponent<EventRecorder>();
        r.log = &log;
        r.name = name;
        return r;
    }
    void Step() { testing_support::StepFrames(world, 1); }
    void Press(Vector2 p) { world.pointer().Down(p), Step(); }
    void Move(Vector2 p) { world.pointer().Move(p), Step(); }
    void Release(Vector2 p) { world.pointer().Up(p), Step(); }
};

TEST(UiDragTest, EventsReachTheNearestHandlerUpFromTheHitAndDragsBeginPastTheThreshold) {
    UiScene s;
    RectTransform& card = s.Box("Card", {100, 100}, {100, 100});
    s.Record(card.object(), "card");
    // The picture on the card is what the hit test finds; its parent handles the events.
    RectTransform& icon = s.Box("Icon", {50, 50}, {40, 40}, &card.object());
    icon.object().AddComponent<Image>();

    s.Press({100, 100});
    s.Move({105, 100});  // under the 10 px threshold: no drag yet
    s.Move({112, 100});
    s.Move({130, 100});
    s.Release({140, 100});  // a last move on the release frame comes before the end
    EXPECT_EQ(s.log, (std::vector<std::string>{"card press 100", "card begin 112", "card drag 112", "card drag 130",
                                               "card drag 140", "card end 140", "card release 140"}));

    // A press on no UI element delivers nothing, however far it drags.
    s.log.clear();
    s.Press({380, 380});
    s.Move({200, 380});
    s.Release({200, 380});
    EXPECT_TRUE(s.log.empty());
}

TEST(UiDragTest, AHandlerPassesItsDragToAScrollViewThatStopsAtBothEnds) {
    UiScene s;
    // A view 200 wide showing a row of three 100-wide items with 10 of padding and spacing.
    RectTransform& view = s.Box("View", {200, 100}, {200, 120});
    view.object().AddComponent<Image>();
    auto& scroll = view.object().AddComponent<ScrollRect>();
    RectTransform& content = s.Box("Content", {0, 0}, {0, 0}, &view.object());
    content.anchorMin = {0, 0};
    content.anchorMax = {0, 1};
    content.pivot = {0, 0.5f};
    auto& row = content.object().AddComponent<HorizontalLayout>();
    row.padding = row.spacing = 10;
    scroll.content = &content;
    std::vector<SceneObject*> items;
    for (int i = 0; i < 3; ++i) {
        RectTransform& item = s.Box("Item " + std::to_string(i), {0, 0}, {100, 100}, &content.object());
        item.object().AddComponent<Image>();
        items.push_back(&item.object());
    }
    s.Record(*items[0], "item").passTo = &view.object();
    s.Step();
    EXPECT_FLOAT_EQ(content.sizeDelta.x, 340);
    EXPECT_FLOAT_EQ(items[1]->GetComponent<RectTransform>()->ScreenPivot().x, 100 + 10 + 100 + 10 + 50);

    s.Press({160, 100});        // on item 0
    s.Move({140, 100});         // the drag begins here; from now on the content follows
    EXPECT_FLOAT_EQ(content.anchoredPosition.x, 0);
    s.Move({120, 100});
    EXPECT_FLOAT_EQ(content.anchoredPosition.x, -20);
    s.Move({0, 100});           // past the far end: held where the last item meets the edge
    EXPECT_FLOAT_EQ(content.anchoredPosition.x, -140);
    s.Move({400, 100});         // back past the beginning
    EXPECT_FLOAT_EQ(content.anchoredPosition.x, 0);
    s.Release({400, 100});
    EXPECT_FALSE(scroll.IsDragging());

    // Sibling order is the row's order; an inactive child leaves no gap.
    items[2]->SetSiblingIndex(0);
    items[1]->SetActive(false);
    EXPECT_EQ(items[2]->SiblingIndex(), 0);
    EXPECT_EQ(items[0]->SiblingIndex(), 1);
    items[0]->SetSiblingIndex(99);  // clamped to the end
    EXPECT_EQ(items[0]->SiblingIndex(), 2);
    s.Step();
    EXPECT_FLOAT_EQ(items[2]->GetComponent<RectTransform>()->ScreenPivot().x, 100 + 10 + 50);
    EXPECT_FLOAT_EQ(items[0]->GetComponent<RectTransform>()->ScreenPivot().x, 100 + 120 + 50);
    EXPECT_FLOAT_EQ(content.sizeDelta.x, 230);
}

}  // namespace
