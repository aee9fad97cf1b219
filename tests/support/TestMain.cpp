#include <gtest/gtest.h>

#include <cstdlib>
#include <string_view>

#include "platform/Log.h"

int main(int argc, char** argv) {
    // No display and no sound card needed, however the tests are started. (CMake 3.25's test
    // discovery keeps only the first entry of an ENVIRONMENT list, so it is not relied on.)
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // The synthesized music is made once per build tree instead of once per test process (and
    // the games the tests start inherit it).
    setenv("ZD_SOUND_CACHE_DIR", ZD_TEST_SOUND_CACHE_DIR, 0);
    // A scene put together wrongly fails the test that built it (support/ExpectWiringError.h for
    // the tests that do it on purpose), and aborts every game a test starts.
    zd::SetWiringHandler([](std::string_view what) { ADD_FAILURE() << "Wiring mistake: " << what; });
    setenv("ZD_WIRING_FATAL", "1", 1);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
