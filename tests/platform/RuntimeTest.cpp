/*
 * Pins down the runtime's contract with components: the order of their callbacks, when objects
 * wake, start and die, how scenes and templates are built, and how transforms and time are
 * computed. Recorder components write their callbacks into a journal that the tests compare as a
 * whole, so a missing, extra or misplaced call fails. Nothing moves by itself: Step and StepFrames
 * advance the runtime, and work put off to a frame shows only after them.
 */
#include "platform/Runtime.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/Log.h"
#include "support/ExpectWiringError.h"
#include "support/TestRuntime.h"

namespace zd {
namespace {
using test::Recorder;
using test::TestRuntime;
using ::testing::ElementsAre;

TEST(RuntimeTest, LifecycleRunsInOrderAcrossFrames) {
    std::vector<std::string> j;  // outlives the runtime, whose teardown still records
    TestRuntime rt;
    GameObject* o = rt.CreateGameObject("A");
    auto* r = o->AddComponent<Recorder>(&j);
    EXPECT_THAT(j, ElementsAre("Awake", "OnEnable"));  // outside a build, awake at once
    rt.Step(TestRuntime::kFrame);
    EXPECT_THAT(j, ElementsAre("Awake", "OnEnable", "Start", "Update"));
    // Switching the object off and on gives OnDisable and OnEnable but no second Start. The
    // component is then disabled before the object is destroyed, so teardown adds OnDestroy alone
    // and no further OnDisable.
    o->SetActive(false);
    o->SetActive(true);
    r->SetEnabled(false);
    rt.DestroyImmediate(o);
    EXPECT_THAT(j, ElementsAre("Awake", "OnEnable", "Start", "Update", "OnDisable", "OnEnable", "OnDisable",
                               "OnDestroy"));
    EXPECT_EQ(rt.Find("A"), nullptr);
}

// A frame skips components without their own Update and the start pass once all have
// started; neither may lose a component that comes later or one whose Update calls others.
struct Quiet : Component {};  // no Update of its own
// Counts its callbacks instead of journalling them, so a skipped or doubled call shows as a wrong
// number.
struct Counter : Component {
    int updates = 0, starts = 0, fixed = 0;
    void Start() override { ++starts; }
    void Update() override { ++updates; }
    void FixedUpdate() override { ++fixed; }
};
TEST(RuntimeTest, FramesKeepUpdatingEveryComponentThatHasAnUpdate) {
    TestRuntime rt;
    GameObject* o = rt.CreateGameObject("A");
    o->AddComponent<Quiet>();
    auto* first = o->AddComponent<Counter>();
    // Start and the first Update fall in the same frame, hence three updates for three frames.
    rt.StepFrames(3);
    EXPECT_EQ(first->starts, 1);
    EXPECT_EQ(first->updates, 3);
    EXPECT_GT(first->fixed, 0);
    // Added after every earlier component has started: still started, then updated.
    auto* later = rt.CreateGameObject("B")->AddComponent<Counter>();
    rt.StepFrames(2);
    EXPECT_EQ(later->starts, 1);
    EXPECT_EQ(later->updates, 2);
    EXPECT_EQ(first->updates, 5);
    // Inactive, it waits; activated, it starts.
    GameObject* waiting = rt.CreateGameObject("C");
    // Switched off before the component is added, so the two frames must leave it unstarted; the
    // single frame after activation both starts and updates it.
    waiting->SetActive(false);
    auto* held = waiting->AddComponent<Counter>();
    rt.StepFrames(2);
    EXPECT_EQ(held->starts, 0);
    waiting->SetActive(true);
    rt.StepFrames(1);
    EXPECT_EQ(held->starts, 1);
    EXPECT_EQ(held->updates, 1);
}

TEST(RuntimeTest, TemplateCopyIsAwakeWhenCreationReturnsAndChildrenWakeWithIt) {
    std::vector<std::string> j;  // outlives the runtime, whose teardown still records
    TestRuntime rt;
    auto recipe = MakeTemplate("Panel", [&](GameObject& root) {
        root.AddComponent<Recorder>(&j, "root");
        GameObject* child = rt.CreateGameObject("Child", &root);
        child->AddComponent<Recorder>(&j, "child");
        GameObject* hidden = rt.CreateGameObject("Hidden", &root);
        hidden->SetActive(false);
        hidden->AddComponent<Recorder>(&j, "hidden");
        j.push_back("built");
    });
    GameObject* copy = rt.Instantiate(recipe);
    ASSERT_NE(copy, nullptr);
    // Unlike a component added outside a build, these wake only after the recipe has run to its
    // end, parent before child. The hidden child is absent: its Awake waits for its first
    // activation.
    EXPECT_THAT(j, ElementsAre("built", "root.Awake", "root.OnEnable", "child.Awake", "child.OnEnable"));
    j.clear();
    copy->Find("Hidden")->SetActive(true);
    EXPECT_THAT(j, ElementsAre("hidden.Awake", "hidden.OnEnable"));
    // The copy goes by the template's plain name, so paths starting with "Panel" reach it.
    EXPECT_EQ(rt.Find("Panel/Child"), copy->Find("Child"));
}

TEST(RuntimeTest, ActiveInHierarchyFollowsParents) {
    TestRuntime rt;
    GameObject* parent = rt.CreateGameObject("P");
    GameObject* child = rt.CreateGameObject("C", parent);
    // The parent's state leaves the child's own flag alone and changes only the combined one.
    // Detached, the child is a root and counts as active again.
    parent->SetActive(false);
    EXPECT_TRUE(child->ActiveSelf());
    EXPECT_FALSE(child->ActiveInHierarchy());
    child->SetParent(nullptr);
    EXPECT_TRUE(child->ActiveInHierarchy());
}

TEST(RuntimeTest, FindByNamePathAndComponentClass) {
    std::vector<std::string> j;  // outlives the runtime, whose teardown still records
    TestRuntime rt;
    GameObject* score = rt.CreateGameObject("Score");
    GameObject* value = rt.CreateGameObject("Value", score);
    value->AddComponent<Recorder>(&j, "v");
    EXPECT_EQ(rt.Find("Score"), score);
    EXPECT_EQ(rt.Find("Score/Value"), value);
    EXPECT_EQ(rt.Find("Score/Missing"), nullptr);
    EXPECT_EQ(rt.FindObjectOfType<Recorder>()->tag, "v");
    score->SetActive(false);
    // The value object is itself still active; its inactive parent is enough to hide it from the
    // default search. Passing true includes such objects.
    EXPECT_EQ(rt.FindObjectOfType<Recorder>(), nullptr);
    EXPECT_NE(rt.FindObjectOfType<Recorder>(true), nullptr);
}

TEST(RuntimeTest, DestroyAtEndOfFrameKeepsObjectForTheRestOfTheFrame) {
    std::vector<std::string> j;  // outlives the runtime, whose teardown still records
    TestRuntime rt;
    // Destroys its victim in the middle of a frame and looks it up in the same call, the moment at
    // which an immediate destroy would show.
    struct Killer : Component {
        GameObject* victim = nullptr;
        bool sawVictim = false;
        void Update() override {
            GetRuntime().Destroy(victim);
            sawVictim = GetRuntime().Find("Victim") != nullptr;
        }
    };
    GameObject* victim = rt.CreateGameObject("Victim");
    victim->AddComponent<Recorder>(&j);
    auto* killer = rt.CreateGameObject("Killer")->AddComponent<Killer>();
    killer->victim = victim;
    rt.Step(TestRuntime::kFrame);
    EXPECT_TRUE(killer->sawVictim);
    EXPECT_EQ(rt.Find("Victim"), nullptr);
    EXPECT_THAT(j, ElementsAre("Awake", "OnEnable", "Start", "Update", "OnDisable", "OnDestroy"));
}

TEST(RuntimeTest, SceneLoadOrderAndPersistentObjects) {
    std::vector<std::string> j;  // outlives the runtime, whose teardown still records
    TestRuntime rt;
    // The event writes to the same journal, so its place there is tested too: after the last
    // OnEnable and before the first Start.
    rt.sceneLoaded.Subscribe([&](const std::string& name) { j.push_back("loaded " + name); });
    rt.RegisterScene("One", [&](Runtime& r) {
        r.CreateGameObject("First")->AddComponent<Recorder>(&j, "first");
        r.CreateGameObject("Second")->AddComponent<Recorder>(&j, "second");
        j.push_back("built");
    });
    rt.RegisterScene("Two",
                     [&](Runtime& r) { r.CreateGameObject("Third")->AddComponent<Recorder>(&j, "third"); });
    GameObject* keep = rt.CreateGameObject("Manager");
    // Made outside both scenes and marked to persist, so it has to survive the change from "One"
    // to "Two".
    rt.DontDestroyOnLoad(keep);

    EXPECT_TRUE(rt.LoadScene("One"));
    EXPECT_TRUE(j.empty());  // a load waits for the next frame
    rt.Step(TestRuntime::kFrame);
    EXPECT_THAT(j, ElementsAre("built", "first.Awake", "first.OnEnable", "second.Awake", "second.OnEnable",
                               "loaded One", "first.Start", "second.Start", "first.Update", "second.Update"));
    j.clear();
    rt.LoadScene("Two");
    rt.Step(TestRuntime::kFrame);
    // The old scene's objects are disabled and destroyed one after the other, in the order of
    // their creation, before the new scene's object wakes.
    EXPECT_THAT(j, ElementsAre("first.OnDisable", "first.OnDestroy", "second.OnDisable", "second.OnDestroy",
                               "third.Awake", "third.OnEnable", "loaded Two", "third.Start", "third.Update"));
    EXPECT_EQ(rt.Find("Manager"), keep);
    EXPECT_EQ(rt.Find("First"), nullptr);
    EXPECT_EQ(rt.ActiveSceneName(), "Two");
}

TEST(RuntimeTest, UnknownSceneAndTemplateAreLoggedAndRefused) {
    TestRuntime rt;
    // Without this guard a wiring mistake fails the test that makes it; the guard collects them
    // and fails if there is none.
    test::ExpectWiringError wiring;
    Log::Capture log;
    EXPECT_FALSE(rt.LoadScene("Nowhere"));
    EXPECT_EQ(rt.Instantiate("NoSuchTemplate"), nullptr);
    EXPECT_EQ(rt.Instantiate(TemplatePtr{}), nullptr);
    // One error for each of the three refusals. The step below shows that the refused load left
    // nothing pending for the next frame.
    EXPECT_EQ(log.Errors().size(), 3u);
    rt.Step(TestRuntime::kFrame);
    EXPECT_EQ(rt.ActiveSceneName(), "");
}

TEST(RuntimeTest, WorldTransformThroughParents) {
    TestRuntime rt;
    GameObject* parent = rt.CreateGameObject("P");
    parent->transform.localPosition = {1, 2, 0};
    parent->transform.localRotation = 90;
    parent->transform.localScale = {2, 2, 1};
    GameObject* child = rt.CreateGameObject("C", parent);
    child->transform.localPosition = {1, 0, 0};
    // Scale, then rotate, then move: (1, 0) becomes (2, 0) by the parent's scale, (0, 2) after the
    // turn by 90 degrees, and (1, 4) with the parent's position added.
    Vector3 p = child->transform.Position();
    EXPECT_NEAR(p.x, 1, 1e-5);
    EXPECT_NEAR(p.y, 4, 1e-5);
    // Sets a world position, so the parent's move, turn and scale must be undone to get the local
    // one; reading it back has to give the same point.
    child->transform.SetPosition({0, 0, 0});
    Vector3 back = child->transform.Position();
    EXPECT_NEAR(back.x, 0, 1e-5);
    EXPECT_NEAR(back.y, 0, 1e-5);
    Vector3 up = rt.CreateGameObject("R")->transform.Up();
    EXPECT_NEAR(up.y, 1, 1e-6);
}

TEST(RuntimeTest, GameTimeScalesAndFixedStepsStopWhilePaused) {
    std::vector<std::string> j;  // outlives the runtime, whose teardown still records
    TestRuntime rt;
    auto* r = rt.CreateGameObject("A")->AddComponent<Recorder>(&j);
    rt.StepFrames(5, 0.01f);
    EXPECT_NEAR(rt.time.time, 0.05, 1e-6);
    // The counts fit a fixed step of 0.02 s: 0.05 / 0.02 is 2.5, so two steps have run. At 0.15 s
    // it is 7.5, so seven. Ending half way between steps keeps float rounding from tipping the
    // count.
    EXPECT_EQ(r->fixedUpdates, 2);
    rt.time.timeScale = 0;
    rt.StepFrames(10, 0.01f);
    EXPECT_NEAR(rt.time.time, 0.05, 1e-6);
    // Real time ignores the scale: 0.05 before the pause and ten frames of 0.01 during it.
    EXPECT_NEAR(rt.time.realTime, 0.15, 1e-6);
    EXPECT_EQ(r->fixedUpdates, 2);
    rt.time.timeScale = 2;
    // At double speed 0.05 s of real time adds 0.10 s of game time.
    rt.Step(0.05f);
    EXPECT_NEAR(rt.time.time, 0.15, 1e-6);
    EXPECT_EQ(r->fixedUpdates, 7);
}

}  // namespace
}  // namespace zd
