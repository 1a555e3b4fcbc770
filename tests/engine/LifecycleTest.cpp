/*
 * Checks when the world calls component hooks and how objects are created, activated, moved
 * between parents, copied, destroyed and replaced by a scene load. Recorder components append
 * "name.hook" to a global log, and the tests compare that log after direct calls and after
 * stepping frames. The split between the two matters: creation, enable, disable and destroy hooks
 * run inside the call that causes them, while first-frame and per-frame hooks, freeing and
 * requested scene loads wait for a stepped frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Transform.h"
#include "engine/World.h"
#include "support/TestSupport.h"

using namespace engine;
using testing_support::StepFrames;

namespace {

// Shared by the recorders of a test. Tests clear it again midway to drop the entries of their own
// set-up.
std::vector<std::string> gLog;

// Records every hook under its name.
class Recorder : public Component {
public:
    explicit Recorder(std::string n, int order = 0) : name(std::move(n)), order_(order) {}
    std::string name;
    int ExecutionOrder() const override { return order_; }
    // The entry is logged before the callback runs, so whatever the callback creates appears after
    // this component's own ".create".
    void OnCreate() override { gLog.push_back(name + ".create"); if (onCreate) onCreate(); }
    void OnEnable() override { gLog.push_back(name + ".enable"); }
    void OnDisable() override { gLog.push_back(name + ".disable"); }
    void OnFirstFrame() override { gLog.push_back(name + ".first"); }
    void OnFrame() override { gLog.push_back(name + ".frame"); }
    void OnAfterFrame() override { gLog.push_back(name + ".after"); }
    void OnDestroy() override { gLog.push_back(name + ".destroy"); }
    // Optional extra work for the creation hook; left empty, it is skipped.
    std::function<void()> onCreate;

private:
    int order_;
};

// Its order of -500 puts it ahead of recorders with the default 0, wherever it sits in the tree.
class Early : public Recorder {
public:
    Early() : Recorder("early", -500) {}
};

// Keeps the log entries that end in the suffix, in their logged order: from "a.first", "a.frame"
// the suffix ".first" leaves "a.first". An entry must be longer than the suffix, which also keeps
// the subtraction from wrapping below zero.
std::vector<std::string> Only(const std::string& suffix) {
    std::vector<std::string> out;
    for (auto& s : gLog)
        if (s.size() > suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0) out.push_back(s);
    return out;
}

// Each test gets its own World and starts with an empty log.
class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { gLog.clear(); }
    World world;
};

TEST_F(LifecycleTest, ExecutionOrderAppliesToCreationEnableAndFirstFrameWithinABatch) {
    // The orders are 0 on the root and -500 and 10 on the child, so the expected sequence early,
    // a, late can come only from sorting across the whole tree, not object by object.
    auto t = MakeTemplate("root", [](SceneObject& root) {
        root.AddComponent<Recorder>("a");
        SceneObject& child = root.world().CreateObject("child", &root);
        child.AddComponent<Early>();
        child.AddComponent<Recorder>("late", 10);
    });
    world.Instantiate(t);
    // Creation and enable ran inside the call, lowest order first.
    EXPECT_EQ(gLog, (std::vector<std::string>{"early.create", "early.enable", "a.create", "a.enable", "late.create",
                                              "late.enable"}));
    gLog.clear();
    StepFrames(world, 1);
    EXPECT_EQ(Only(".first"), (std::vector<std::string>{"early.first", "a.first", "late.first"}));
    EXPECT_EQ(Only(".frame"), (std::vector<std::string>{"early.frame", "a.frame", "late.frame"}));
    // First frames all come before the first per-frame step.
    EXPECT_EQ(gLog[3], "early.frame");
}

TEST_F(LifecycleTest, ObjectsMadeInsideACreationStepAreSetUpBeforeItReturns) {
    auto inner = MakeTemplate("inner", [](SceneObject& r) { r.AddComponent<Recorder>("inner"); });
    auto outer = MakeTemplate("outer", [&](SceneObject& r) {
        auto& rec = r.AddComponent<Early>();
        // The callback is stored in the component and runs after this builder has returned, so it
        // holds the template by value and a reference to the world itself, not to the builder's
        // parameter.
        rec.onCreate = [&world = r.world(), inner] {
            world.Instantiate(inner);
            gLog.push_back("outer.after-instantiate");
        };
        r.AddComponent<Recorder>("sibling");
    });
    world.Instantiate(outer);
    // The inner object is created and enabled in full while the outer one is still between its
    // create and its enable, and the outer sibling has not started yet.
    EXPECT_EQ(gLog, (std::vector<std::string>{"early.create", "inner.create", "inner.enable", "outer.after-instantiate",
                                              "early.enable", "sibling.create", "sibling.enable"}));
}

TEST_F(LifecycleTest, EnableAndDisableComeInPairsOnAncestorActivation) {
    SceneObject& parent = world.CreateObject("parent");
    SceneObject& child = world.CreateObject("child", &parent);
    child.AddComponent<Recorder>("c");
    gLog.clear();
    parent.SetActive(false);
    EXPECT_FALSE(child.ActiveInHierarchy());
    parent.SetActive(false);  // no change, no hook
    child.SetActive(false);   // already inactive in the hierarchy: no hook
    // Only the child's own flag is set again here; the parent is still off, so the enable hook
    // waits for the parent's activation on the next line.
    child.SetActive(true);
    parent.SetActive(true);
    EXPECT_EQ(gLog, (std::vector<std::string>{"c.disable", "c.enable"}));
}

TEST_F(LifecycleTest, ComponentOnInactiveObjectIsCreatedOnFirstActivation) {
    auto t = MakeTemplate("t", [](SceneObject& r) {
        // Must come before the component is added, so that the component finds its object inactive
        // and its creation is put off.
        r.SetActive(false);
        r.AddComponent<Recorder>("x");
    });
    SceneObject& o = world.Instantiate(t);
    EXPECT_TRUE(gLog.empty());
    StepFrames(world, 1);
    EXPECT_TRUE(gLog.empty());
    o.SetActive(true);
    // Create and enable belong to the activation above; this frame adds the first-frame, per-frame
    // and after-frame hooks.
    StepFrames(world, 1);
    EXPECT_EQ(gLog, (std::vector<std::string>{"x.create", "x.enable", "x.first", "x.frame", "x.after"}));
}

TEST_F(LifecycleTest, DestroyedObjectIsAbsentAtOnceAndFreedAtFrameEnd) {
    SceneObject& o = world.CreateObject("o");
    auto& r = o.AddComponent<Recorder>("r");
    Ref<Recorder> ref(&r);
    Ref<SceneObject> obj(&o);
    StepFrames(world, 1);
    gLog.clear();
    world.Destroy(&o);
    // Both references turn false as soon as Destroy returns, although the memory is kept until the
    // end of the frame.
    EXPECT_FALSE(ref);
    EXPECT_FALSE(obj);
    EXPECT_EQ(world.Find("o"), nullptr);
    EXPECT_EQ(gLog, (std::vector<std::string>{"r.disable", "r.destroy"}));
    StepFrames(world, 1);
    EXPECT_EQ(world.ObjectCount(), 0u);
}

TEST_F(LifecycleTest, FindByPathAndReparentKeepingOrResettingWorldPose) {
    SceneObject& a = world.CreateObject("Level");
    SceneObject& b = world.CreateObject("UnitField", &a);
    SceneObject& c = world.CreateObject("Cell 3", &b);
    EXPECT_EQ(world.Find("Level/UnitField/Cell 3"), &c);
    EXPECT_EQ(world.Find("Level/Nope"), nullptr);
    EXPECT_EQ(c.Path(), "Level/UnitField/Cell 3");

    a.transform().SetPosition({10, 0, 0});
    a.transform().SetRotation(math::Euler(0, 90, 0));
    SceneObject& free = world.CreateObject("free");
    free.transform().SetPosition({1, 2, 3});
    // With true the world pose is kept: the new ancestor is moved and rotated, so the local values
    // have to change for the position to stay at (1, 2, 3).
    free.transform().SetParent(&b.transform(), true);
    EXPECT_NEAR(glm::distance(free.transform().Position(), Vector3(1, 2, 3)), 0.0f, 1e-4f);
    free.transform().SetParent(nullptr, true);
    // With false the local values are kept instead. As a root the object had local position (1, 2,
    // 3), which now counts as an offset turned by the parent's rotation and then shifted by 10
    // along x.
    free.transform().SetParent(&a.transform(), false);
    Vector3 expected = Vector3(10, 0, 0) + math::Euler(0, 90, 0) * Vector3(1, 2, 3);
    EXPECT_NEAR(glm::distance(free.transform().Position(), expected), 0.0f, 1e-4f);
}

TEST_F(LifecycleTest, SceneLoadDestroysAllButSurvivorsAndBuildsTheNewScene) {
    int builds = 0;
    // The counter goes into the recorder's name, so the log tells the first scene, s1, from its
    // replacement, s2.
    world.SetSceneBuilder([&](World& w) {
        ++builds;
        w.CreateObject("scene").AddComponent<Recorder>("s" + std::to_string(builds));
    });
    world.LoadSceneNow();
    // Created outside the builder and marked to survive, so finding it after the load shows that
    // it was kept and not rebuilt.
    SceneObject& keeper = world.CreateObject("keeper");
    keeper.SetSurviveLoads(true);
    Ref<SceneObject> first(world.Find("scene"));
    StepFrames(world, 1);
    gLog.clear();
    world.RequestSceneLoad();
    EXPECT_TRUE(first);  // carried out at the end of the frame
    StepFrames(world, 1);
    EXPECT_FALSE(first);
    EXPECT_NE(world.Find("keeper"), nullptr);
    ASSERT_NE(world.Find("scene"), nullptr);
    // The old scene finishes its frame, is torn down, and only then is the new one built, all in
    // one step. The new scene's first-frame hook therefore falls in the next frame.
    EXPECT_EQ(gLog, (std::vector<std::string>{"s1.frame", "s1.after", "s1.disable", "s1.destroy", "s2.create",
                                              "s2.enable"}));
    gLog.clear();
    StepFrames(world, 1);
    EXPECT_EQ(gLog.front(), "s2.first");
}

// Holds a reference to another object of the same tree, which in a copy has to lead to the copy's
// own object.
class PartHolder : public Component {
public:
    Ref<SceneObject> part;
};

TEST_F(LifecycleTest, ACopyIsAFreshBuildWhoseReferencesPointIntoTheCopy) {
    auto t = MakeTemplate("weapon", [](SceneObject& root) {
        SceneObject& blade = root.world().CreateObject("blade", &root);
        root.AddComponent<PartHolder>().part = &blade;
    });
    SceneObject& source = world.Instantiate(t, Vector3(1, 2, 3), math::Euler(0, 45, 0));
    // Switched off so that the copy can be seen to follow the template, which is active, and not
    // the source's present state. The position, by contrast, is taken over from the source.
    source.SetActive(false);
    SceneObject* copy = world.Copy(source);
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->ActiveSelf());
    EXPECT_EQ(copy->Parent(), nullptr);
    EXPECT_NEAR(glm::distance(copy->transform().Position(), Vector3(1, 2, 3)), 0.0f, 1e-5f);
    PartHolder* h = copy->GetComponent<PartHolder>();
    ASSERT_TRUE(h->part);
    // The part's parent is the copy, so the reference was set up within the new tree; the next
    // check rules out the source's blade.
    EXPECT_EQ(h->part->Parent(), copy);
    EXPECT_NE(h->part.get(), source.GetComponent<PartHolder>()->part.get());
    EXPECT_EQ(copy->Template(), t);
}

}  // namespace

// A component added to an object that is already destroyed never runs a hook and is freed
// with its object (it must not stay behind in the frame's lists).
TEST_F(LifecycleTest, ComponentAddedToADestroyedObjectRunsNoHooks) {
    SceneObject& obj = world.CreateObject("obj");
    world.Destroy(&obj);
    // The object may still be used here because it is freed only at the end of a frame, and none
    // has been stepped since Destroy.
    Recorder& late = obj.AddComponent<Recorder>("late");
    Ref<Component> ref(&late);
    // A reference to a component that joins a destroyed object is false from the start, though the
    // component itself still exists.
    EXPECT_FALSE(ref);
    StepFrames(world, 3);
    EXPECT_TRUE(gLog.empty());
}

// A destroy hook that adds a component to an object of the destroyed tree.
TEST_F(LifecycleTest, DestroyHookAddingAComponentToTheDyingTree) {
    SceneObject& obj = world.CreateObject("obj");
    // Adds components to its own object while that object is being torn down, so the teardown must
    // cope with a component list that grows under it.
    struct Adder : Component {
        void OnDestroy() override {
            for (int i = 0; i < 8; ++i) object().AddComponent<Recorder>("added");
        }
    };
    obj.AddComponent<Adder>();
    StepFrames(world, 1);
    world.Destroy(&obj);
    StepFrames(world, 3);
    EXPECT_EQ(world.ObjectCount(), 0u);
    // The added recorders must be freed along with the object; one left in the frame lists would
    // log ".frame" during the three steps.
    EXPECT_TRUE(Only(".frame").empty());
}

// A lookup is remembered per object: a miss must not outlive a component added after it, a
// hit names the first component of the class (a derived one counts), and lookups of other
// classes in between change neither answer.
TEST_F(LifecycleTest, GetComponentSeesComponentsAddedAfterAMissAndKeepsTheFirstHit) {
    SceneObject& o = world.CreateObject("o");
    EXPECT_EQ(o.GetComponent<Recorder>(), nullptr);
    // The repeated miss covers an answer taken from memory, which the component added next must
    // overturn.
    EXPECT_EQ(o.GetComponent<Recorder>(), nullptr);
    // Early derives from Recorder, so a lookup of the base class has to find it.
    Early& early = o.AddComponent<Early>();
    EXPECT_EQ(o.GetComponent<Recorder>(), &early);
    EXPECT_EQ(o.GetComponent<Transform>(), &o.transform());
    o.AddComponent<Recorder>("second");
    EXPECT_EQ(o.GetComponent<Recorder>(), &early);
    EXPECT_EQ(o.GetComponent<Early>(), &early);
    const SceneObject& c = o;
    // Looking up a const type through a const object has to give the same first component.
    EXPECT_EQ(c.GetComponent<const Recorder>(), &early);
}
