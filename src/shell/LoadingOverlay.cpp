/*
 * Paints one window-sized quad from a draw pass that exists while the component is enabled, with
 * its opacity set by animation.
 */
#include "shell/LoadingOverlay.h"

#include <algorithm>

#include "platform/DrawList.h"
#include "platform/Runtime.h"

namespace zd {
namespace {
constexpr const char* DRAW_PASS = "loading-overlay";
}

bool LoadingOverlay::SetAnimatedValue(AnimatedProperty property, float value) {
    if (property != AnimatedProperty::ALPHA) return false;
    alpha = std::clamp(value, 0.0f, 1.0f);
    return true;
}

void LoadingOverlay::OnEnable() {
    // The callback holds this, so OnDisable has to clear the pass. It reads alpha and the screen
    // size on each draw, so fades and resizes need no new registration.
    GetRuntime().SetDrawPass(DRAW_PASS, DRAW_ORDER, [this](Runtime& runtime, DrawList& out) {
        if (alpha <= 0) return;
        const auto w = static_cast<float>(runtime.screenWidth);
        const auto h = static_cast<float>(runtime.screenHeight);
        DrawQuad quad;
        quad.corners = {Vector2{0, 0}, Vector2{w, 0}, Vector2{w, h}, Vector2{0, h}};
        quad.color = Color(color.r, color.g, color.b, color.a * alpha);
        out.AddQuad(quad);
    });
}

void LoadingOverlay::OnDisable() {
    GetRuntime().SetDrawPass(DRAW_PASS, DRAW_ORDER, nullptr);
}

}  // namespace zd
