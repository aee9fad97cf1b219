#pragma once
#include <cstdlib>

#include "platform/LaunchOptions.h"
#include "platform/sdl/SdlApp.h"

namespace zd::bench {

// One SDL app for the whole benchmark program (SDL starts once): a real window when DISPLAY is
// set, offscreen otherwise.
inline SdlApp& App() {
    static SdlApp* app = [] {
        auto* a = new SdlApp;
        LaunchOptions o;
        o.headless = std::getenv("DISPLAY") == nullptr;
        if (!a->Open(o)) std::abort();
        return a;
    }();
    return *app;
}

}  // namespace zd::bench
