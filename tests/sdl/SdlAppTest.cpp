#include "platform/sdl/SdlApp.h"

#include <gtest/gtest.h>

namespace zd {
namespace {

// OpenGL that the CPU draws is recognised from the names Mesa gives it; a GPU's is not.
TEST(SdlAppTest, RecognisesOpenGlDrawnByTheCpu) {
    const struct {
        const char* name;
        bool software;
    } cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Mesa DRI Swrast", true},
        {"Software Rasterizer", true},
        {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0)", false},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"NVIDIA GeForce GTX 1060/PCIe/SSE2", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(SdlApp::IsSoftwareRasterizer(c.name), c.software) << c.name;
}

}  // namespace
}  // namespace zd
