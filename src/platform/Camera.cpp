/*
 * Converts between screen pixels and world units around the camera's position, using one scale,
 * taken from the screen's height, for both axes.
 */
#include "platform/Camera.h"

#include "platform/Runtime.h"

namespace zd {

Camera* Camera::Main() {
    Runtime* rt = Runtime::CurrentOrNull();
    return rt ? rt->FindObjectOfType<Camera>() : nullptr;
}

int Camera::PixelWidth() const {
    return GetRuntime().screenWidth;
}
int Camera::PixelHeight() const {
    return GetRuntime().screenHeight;
}

float Camera::UnitsPerPixel() const {
    int h = PixelHeight();
    // Size 5 on a screen 1000 pixels high gives 10 / 1000 = 0.01 units per pixel.
    return h > 0 ? 2 * orthographicSize / static_cast<float>(h) : 0.0f;
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    Vector3 c = GetTransform().Position();
    float u = UnitsPerPixel();
    return {c.x + (screen.x - PixelWidth() / 2.0f) * u, c.y + (screen.y - PixelHeight() / 2.0f) * u,
            screen.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    Vector3 c = GetTransform().Position();
    float u = UnitsPerPixel();
    // Without a positive scale there is nothing to divide by, so the zero vector is returned.
    if (u <= 0) return {};
    return {(world.x - c.x) / u + PixelWidth() / 2.0f, (world.y - c.y) / u + PixelHeight() / 2.0f, world.z};
}

}  // namespace zd
