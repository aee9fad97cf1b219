/*
 * Checks that a camera's orthographic size, which is half its visible height, grows just enough to
 * show a width of 6.4 units and otherwise keeps its designed value. Each fitting test sets the
 * screen size, puts both components on one object and steps a frame, during which the fit is made.
 */
#include "shell/GameCamera.h"

#include <gtest/gtest.h>

#include "platform/Camera.h"
#include "platform/Log.h"
#include "support/ExpectWiringError.h"
#include "support/TestRuntime.h"

namespace zd {
namespace {

TEST(GameCameraTest, WidensTheViewUntilTheDesignWidthFits) {
    struct Case {
        // The visible width is 2 * size * width / height. For 720 x 1600 at size 6 that is 12 *
        // 0.45 = 5.4, too narrow, so the size becomes 6.4 / 0.9, about 7.11.
        int width, height;
        float size, expected;
    } cases[] = {
        {1080, 1920, 5, 5.688889f},                      // visible width 5.625 < 6.4: enlarged
        {576, 1024, 5, 5.688889f},                       // the same shape at the reference size
        {1440, 2560, 5, 5.688889f}, {1536, 2048, 5, 5},  // 7.5 wide already: kept
        {640, 1000, 5, 5},                               // exactly 6.4 wide
        {1920, 1080, 5, 5},         {720, 1600, 6, 6.4f / (2 * 0.45f)},
    };
    for (const Case& c : cases) {
        test::TestRuntime rt;
        rt.screenWidth = c.width;
        rt.screenHeight = c.height;
        GameObject* o = rt.CreateGameObject("Camera");
        auto* camera = o->AddComponent<Camera>();
        camera->orthographicSize = c.size;
        auto* fit = o->AddComponent<GameCamera>();
        EXPECT_FLOAT_EQ(fit->devWidth, 6.4f);
        rt.Step(test::TestRuntime::kFrame);
        EXPECT_NEAR(camera->orthographicSize, c.expected, 1e-4) << c.width << " x " << c.height;
        rt.StepFrames(2);  // once, when the scene starts
        EXPECT_NEAR(camera->orthographicSize, c.expected, 1e-4);
    }
}

TEST(GameCameraTest, FitsAgainFromTheDesignedSizeWhenTheScreenChangesShape) {
    test::TestRuntime rt;
    rt.screenWidth = 1080;
    rt.screenHeight = 1920;
    GameObject* o = rt.CreateGameObject("Camera");
    auto* camera = o->AddComponent<Camera>();
    camera->orthographicSize = 5;
    o->AddComponent<GameCamera>();
    rt.Step(test::TestRuntime::kFrame);
    ASSERT_NEAR(camera->orthographicSize, 5.688889f, 1e-4);
    rt.screenWidth = 720;  // narrower: enlarged further
    rt.screenHeight = 1600;
    rt.Step(test::TestRuntime::kFrame);
    EXPECT_NEAR(camera->orthographicSize, 6.4f / (2 * 0.45f), 1e-4);
    // At this point the size is about 7.11, which already shows more than 6.4 units. Only a fit
    // that starts again from the remembered 5 can come back down.
    rt.screenWidth = 1536;  // wide enough: back to the designed size, never below it
    rt.screenHeight = 2048;
    rt.Step(test::TestRuntime::kFrame);
    EXPECT_NEAR(camera->orthographicSize, 5.0f, 1e-4);
}

TEST(GameCameraTest, WithoutACameraItLogsAndLeavesThingsAlone) {
    test::ExpectWiringError wiring;
    Log::Capture log;
    test::TestRuntime rt;
    // The object has no Camera beside the component, so the step must get by without one and log a
    // message naming the component.
    rt.CreateGameObject("Lonely")->AddComponent<GameCamera>();
    rt.Step(test::TestRuntime::kFrame);
    EXPECT_TRUE(log.Contains("GameCamera"));
}

}  // namespace
}  // namespace zd
