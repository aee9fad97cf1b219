/*
 * Converts between window pixels and canvas units, and registers the canvas with the runtime's
 * UiSystem while it is enabled. The member versions read the window size on each call, so nothing
 * here goes stale after a resize.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/Runtime.h"
#include "platform/ui/UiSystem.h"

namespace zd {

float Canvas::ScaleFactor(int screenWidth, int screenHeight) {
    if (screenWidth <= 0 || screenHeight <= 0) return 1;
    // The smaller ratio keeps the whole design visible: a 1152 x 1024 window gives min(2, 1) = 1,
    // hence a canvas of 1152 x 1024 units.
    return std::min(static_cast<float>(screenWidth) / kReferenceWidth,
                    static_cast<float>(screenHeight) / kReferenceHeight);
}

Vector2 Canvas::CanvasSize(int screenWidth, int screenHeight) {
    if (screenWidth <= 0 || screenHeight <= 0) return {kReferenceWidth, kReferenceHeight};
    float s = ScaleFactor(screenWidth, screenHeight);
    return {static_cast<float>(screenWidth) / s, static_cast<float>(screenHeight) / s};
}

float Canvas::ScaleFactor() const {
    const Runtime& rt = GetRuntime();
    return ScaleFactor(rt.screenWidth, rt.screenHeight);
}

Vector2 Canvas::Size() const {
    const Runtime& rt = GetRuntime();
    return CanvasSize(rt.screenWidth, rt.screenHeight);
}

Vector2 Canvas::ScreenToCanvas(Vector2 screenPoint) const {
    return screenPoint / ScaleFactor();
}

bool Canvas::IsRootCanvas() const {
    for (const GameObject* o = GetGameObject()->Parent(); o; o = o->Parent())
        if (UiSystem::CanvasOf(*o)) return false;
    return true;
}

void Canvas::OnEnable() {
    UiSystem::Of(GetRuntime()).AddCanvas(this);
}

void Canvas::OnDisable() {
    // Find can return null, in which case there is no list to leave.
    if (UiSystem* ui = UiSystem::Find(GetRuntime())) ui->RemoveCanvas(this);
}

}  // namespace zd
