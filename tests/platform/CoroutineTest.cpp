/*
 * Checks when coroutines resume, in what order, and what ends them. Each test starts routines on
 * one host component and then moves time forward by hand with the runtime's steps. Routines and
 * test body append to one shared journal; since a frame's mark is written after its step, entries
 * ahead of the mark were made during that step or earlier. Other tests count resumes or ask the
 * scheduler how long it may rest.
 */
#include "platform/Coroutine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>

#include "platform/Log.h"
#include "support/TestRuntime.h"

namespace zd {
namespace {
using test::TestRuntime;
using ::testing::ElementsAre;

struct Host : Component {};

struct CoroutineTest : ::testing::Test {
    // Must stay above obj and host: members are initialized in declaration order, and both are
    // made from the runtime.
    TestRuntime rt;
    GameObject* obj = rt.CreateGameObject("Host");
    Host* host = obj->AddComponent<Host>();
    std::vector<std::string> j;
    void Frame(const std::string& mark) {
        rt.Step(0.01f);
        j.push_back(mark);
    }
};

TEST_F(CoroutineTest, RunsAtOnceToFirstWaitAndZeroSecondsResumesOnALaterFrame) {
    // The lambda needs a name that outlives the routine. A coroutine lambda reads its captures
    // through the closure object, not from its own frame, so resuming after a temporary closure is
    // gone would read dead memory.
    auto co = [&]() -> Coroutine {
        j.push_back("start");
        co_await WaitForSeconds(0);
        j.push_back("after 0 s");
    };
    host->StartCoroutine(co());
    j.push_back("returned");
    Frame("f1");
    EXPECT_THAT(j, ElementsAre("start", "returned", "after 0 s", "f1"));
}

TEST_F(CoroutineTest, GameSecondsStopWhilePausedRealSecondsDoNot) {
    auto game = [&]() -> Coroutine {
        co_await WaitForSeconds(0.05f);
        j.push_back("game");
    };
    auto real = [&]() -> Coroutine {
        co_await WaitForSecondsRealtime(0.05f);
        j.push_back("real");
    };
    host->StartCoroutine(game());
    host->StartCoroutine(real());
    rt.time.timeScale = 0;
    // Ten steps give 0.1 s of real time, past the 0.05 s wait, while game time stands still.
    for (int i = 0; i < 10; ++i) rt.Step(0.01f);
    EXPECT_THAT(j, ElementsAre("real"));
    rt.time.timeScale = 1;
    // Four steps reach only 0.04 s of game time, so the routine still waits; the fifth reaches
    // 0.05 s.
    for (int i = 0; i < 4; ++i) rt.Step(0.01f);
    EXPECT_THAT(j, ElementsAre("real"));
    rt.Step(0.01f);
    EXPECT_THAT(j, ElementsAre("real", "game"));
}

// The frame loop rests until the first routine is due: seconds of game time count at the
// time scale (never while paused), real seconds as they are, a condition every frame.
TEST_F(CoroutineTest, TellsWhenTheFirstWaitingRoutineIsDue) {
    const double never = std::numeric_limits<double>::infinity();
    EXPECT_EQ(rt.Scheduler().SecondsUntilDue(), never);
    auto game = [&]() -> Coroutine { co_await WaitForSeconds(2); };
    auto real = [&]() -> Coroutine { co_await WaitForSecondsRealtime(5); };
    host->StartCoroutine(game());
    host->StartCoroutine(real());
    EXPECT_NEAR(rt.Scheduler().SecondsUntilDue(), 2.0, 1e-6);
    rt.time.timeScale = 0.5f;
    // At half speed the 2 s of game time take 4 real seconds, still sooner than the 5 s real-time
    // wait.
    EXPECT_NEAR(rt.Scheduler().SecondsUntilDue(), 4.0, 1e-6);
    rt.time.timeScale = 0;  // paused: only the real-time wait is due
    rt.Step(1);
    EXPECT_NEAR(rt.Scheduler().SecondsUntilDue(), 4.0, 1e-6);

    bool ready = false;
    auto until = [&]() -> Coroutine { co_await WaitUntil([&] { return ready; }); };
    host->StartCoroutine(until());
    EXPECT_EQ(rt.Scheduler().SecondsUntilDue(), 0);
    ready = true;
    rt.Step(0.01f);
    // The condition held in this step, so its routine no longer forces 0. What remains is the
    // real-time wait: 5 - 1 - 0.01 = 3.99 s.
    EXPECT_NEAR(rt.Scheduler().SecondsUntilDue(), 3.99, 1e-5);
}

TEST_F(CoroutineTest, FrameEndFixedStepAndConditionWaits) {
    int fixedResumes = 0;
    bool flag = false;
    auto endOfFrame = [&]() -> Coroutine {
        co_await WaitForEndOfFrame();
        j.push_back("end of frame");
        co_await WaitForEndOfFrame();  // waited inside the end pass: next frame's end
        j.push_back("end of next frame");
    };
    auto fixed = [&]() -> Coroutine {
        for (;;) {
            co_await WaitForFixedUpdate();
            ++fixedResumes;
        }
    };
    auto cond = [&]() -> Coroutine {
        co_await WaitUntil([&] { return flag; });
        j.push_back("condition");
    };
    host->StartCoroutine(endOfFrame());
    host->StartCoroutine(fixed());
    host->StartCoroutine(cond());
    Frame("f1");
    flag = true;
    Frame("f2");
    // Conditions are tested before the end-of-frame pass, so in the second frame "condition" comes
    // ahead of "end of next frame".
    EXPECT_THAT(j, ElementsAre("end of frame", "f1", "condition", "end of next frame", "f2"));
    rt.Step(0.1f);  // five more fixed steps in one frame
    // The two 0.01 s frames bring one resume and the 0.1 s step five, which fits a fixed step of
    // 0.02 s.
    EXPECT_EQ(fixedResumes, 6);
    rt.time.timeScale = 0;
    rt.Step(0.1f);
    EXPECT_EQ(fixedResumes, 6);
}

TEST_F(CoroutineTest, AwaitingAnotherRoutineAndAHandle) {
    auto child = [&]() -> Coroutine {
        j.push_back("child start");
        co_await WaitForNextFrame();
        j.push_back("child end");
    };
    auto instant = [&]() -> Coroutine {
        j.push_back("instant");
        co_return;
    };
    auto parent = [&]() -> Coroutine {
        co_await child();
        j.push_back("parent after child");
        co_await instant();
        j.push_back("parent after instant");
    };
    CoroutineHandle h = host->StartCoroutine(parent());
    auto watcher = [&]() -> Coroutine {
        co_await WaitForRoutine{h};
        j.push_back("watcher");
    };
    host->StartCoroutine(watcher());
    Frame("f1");
    Frame("f2");
    // One frame carries the whole chain: the child ends, its parent goes on in the same step, the
    // instant child costs no frame, and the watcher sees the parent finished. Nothing is left for
    // the second frame.
    EXPECT_THAT(j, ElementsAre("child start", "child end", "parent after child", "instant",
                               "parent after instant", "watcher", "f1", "f2"));
    EXPECT_FALSE(rt.Scheduler().IsRunning(h));
}

TEST_F(CoroutineTest, RoutinesEndWithTheirComponentOrDeactivation) {
    int ticks = 0;
    auto loop = [&]() -> Coroutine {
        for (;;) {
            ++ticks;
            co_await WaitForNextFrame();
        }
    };
    host->StartCoroutine(loop());
    rt.StepFrames(3);
    // One tick comes from the start itself, which runs to the first wait, and one from each of the
    // three frames.
    EXPECT_EQ(ticks, 4);
    obj->SetActive(false);
    rt.StepFrames(3);
    EXPECT_EQ(ticks, 4);
    obj->SetActive(true);
    host->StartCoroutine(loop());
    rt.DestroyImmediate(obj);
    rt.StepFrames(3);
    // The fifth tick is the immediate run of the second start; destroying the object ends that
    // routine before any frame can resume it.
    EXPECT_EQ(ticks, 5);
    EXPECT_EQ(rt.Scheduler().RunningCount(), 0u);
}

TEST_F(CoroutineTest, StartingOnAnInactiveObjectIsLoggedAndRefused) {
    Log::Capture log;
    obj->SetActive(false);
    auto co = [&]() -> Coroutine {
        j.push_back("ran");
        co_return;
    };
    // Calling co() only creates the routine. Its body waits for the start, which is refused here
    // with an empty handle, so the journal stays empty.
    EXPECT_FALSE(host->StartCoroutine(co()));
    EXPECT_TRUE(j.empty());
    EXPECT_EQ(log.Errors().size(), 1u);
}

TEST_F(CoroutineTest, StopFromInsideTheRoutineItself) {
    CoroutineHandle self;
    auto co = [&]() -> Coroutine {
        // The wait must come before the stop: the first stretch runs inside StartCoroutine, when
        // self has not been assigned yet.
        co_await WaitForNextFrame();
        host->StopCoroutine(self);
        j.push_back("still runs to its next wait");
        co_await WaitForNextFrame();
        j.push_back("never");
    };
    self = host->StartCoroutine(co());
    rt.StepFrames(3);
    EXPECT_THAT(j, ElementsAre("still runs to its next wait"));
}

}  // namespace
}  // namespace zd
