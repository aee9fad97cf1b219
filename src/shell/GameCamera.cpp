#include "shell/GameCamera.h"

#include "platform/Camera.h"
#include "platform/Log.h"
#include "platform/Runtime.h"

namespace zd {

void GameCamera::Start() {
    Camera* camera = GetComponent<Camera>();
    if (!camera) {
        Log::Error("GameCamera: no camera on '" + GetGameObject()->name + "'.");
        return;
    }
    const Runtime& rt = GetRuntime();
    if (rt.screenWidth <= 0 || rt.screenHeight <= 0) return;
    float aspect = static_cast<float>(rt.screenWidth) / static_cast<float>(rt.screenHeight);
    float visibleWidth = 2 * camera->orthographicSize * aspect;
    if (devWidth > visibleWidth) camera->orthographicSize = devWidth / (2 * aspect);
}

}  // namespace zd
