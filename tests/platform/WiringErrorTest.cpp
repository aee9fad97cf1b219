#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Log.h"
#include "support/ExpectWiringError.h"
#include "support/ScopedEnv.h"

namespace zd {
namespace {

// In the suites a scene put together wrongly fails the test that built it; the log keeps the line.
TEST(WiringErrorTest, FailsTheTestThatMakesItAndIsLogged) {
    Log::Capture log;
    EXPECT_NONFATAL_FAILURE(WiringError("The popup template 'Popup' has no popup view."),
                            "Wiring mistake: The popup template 'Popup' has no popup view.");
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"The popup template 'Popup' has no popup view."});
}

TEST(WiringErrorTest, TheGuardCollectsTheMistakesMadeOnPurposeAndFailsWhenThereIsNone) {
    {
        test::ExpectWiringError wiring;
        WiringError("one");
        WiringError("two");
        EXPECT_EQ(wiring.Raised(), (std::vector<std::string>{"one", "two"}));
    }
    EXPECT_NONFATAL_FAILURE({ test::ExpectWiringError wiring; }, "raised no wiring error");
}

// As players get it the game logs the mistake and goes on; ZD_WIRING_FATAL=1 stops it there.
TEST(WiringErrorDeathTest, WithoutAHandlerTheGameGoesOnUnlessTheEnvironmentAsksForAnAbort) {
    const WiringHandler suite = SetWiringHandler({});
    {
        test::ScopedEnv off("ZD_WIRING_FATAL", std::nullopt);
        Log::Capture log;
        WiringError("GameCamera: no camera on 'Lonely'.");
        EXPECT_TRUE(log.Contains("no camera on 'Lonely'"));
    }
    for (const char* value : {"0", ""}) {
        test::ScopedEnv other("ZD_WIRING_FATAL", value);
        Log::Capture log;
        WiringError("goes on");
        EXPECT_TRUE(log.Contains("goes on")) << value;
    }
    {
        test::ScopedEnv on("ZD_WIRING_FATAL", "1");
        EXPECT_DEATH(WiringError("Loader: no template is set for the Prefs"),
                     "aborting on: Loader: no template is set for the Prefs");
    }
    SetWiringHandler(suite);
}

}  // namespace
}  // namespace zd
