/*
 * Remembers the camera's designed size at start and recalculates the fitted size from it whenever
 * the screen's size in pixels changes.
 */
#include "shell/GameCamera.h"

#include "platform/Camera.h"
#include "platform/Log.h"
#include "platform/Runtime.h"

namespace zd {

void GameCamera::Start() {
    camera = GetComponent<Camera>();
    if (!camera) {
        WiringError("GameCamera: no camera on '" + GetGameObject()->name + "'.");
        return;
    }
    designedSize = camera->orthographicSize;
    Fit();
}

void GameCamera::Update() {
    const Runtime& rt = GetRuntime();
    if (camera && (rt.screenWidth != fittedWidth || rt.screenHeight != fittedHeight)) Fit();
}

void GameCamera::Fit() {
    const Runtime& rt = GetRuntime();
    if (rt.screenWidth <= 0 || rt.screenHeight <= 0) return;
    fittedWidth = rt.screenWidth;
    fittedHeight = rt.screenHeight;
    float aspect = static_cast<float>(rt.screenWidth) / static_cast<float>(rt.screenHeight);
    float visibleWidth = 2 * designedSize * aspect;
    // Example: a designed size of 5 on 720 by 1280 has aspect 0.5625 and shows 5.625 units; 6.4 is
    // wider, so the size becomes 6.4 / 1.125, about 5.69.
    camera->orthographicSize = devWidth > visibleWidth ? devWidth / (2 * aspect) : designedSize;
}

}  // namespace zd
