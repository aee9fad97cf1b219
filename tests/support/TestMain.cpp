#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
    // No display and no sound card needed, however the tests are started. (CMake 3.25's test
    // discovery keeps only the first entry of an ENVIRONMENT list, so it is not relied on.)
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
