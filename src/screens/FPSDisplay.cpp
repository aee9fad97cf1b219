/*
 * Keeps a running average of the real frame time and rewrites an ImmediateLabel from it on every
 * update; enabling and disabling are passed on to that label.
 */
#include "screens/FPSDisplay.h"

#include <cmath>
#include <cstdio>

#include "platform/GameObject.h"
#include "platform/Runtime.h"
#include "platform/Time.h"
#include "platform/ui/ImmediateLabel.h"

namespace zd {

void FPSDisplay::Awake() {
    label = GetComponent<ImmediateLabel>();
    if (!label) label = GetGameObject()->AddComponent<ImmediateLabel>();
}

void FPSDisplay::OnEnable() {
    if (label) label->SetEnabled(true);
}

void FPSDisplay::OnDisable() {
    if (label) label->SetEnabled(false);
}

std::string FPSDisplay::Text() const {
    char text[48];
    // The average is zero until the first update, and the rate would divide by it.
    if (deltaTime > 0)
        std::snprintf(text, sizeof text, "%.1f ms (%.0f fps)", deltaTime * 1000.0, 1.0 / deltaTime);
    else
        std::snprintf(text, sizeof text, "%.1f ms (- fps)", deltaTime * 1000.0);
    return text;
}

void FPSDisplay::Update() {
    // Moves a tenth of the way to the newest frame: from 0.010 s, a frame of 0.020 s gives 0.011
    // s.
    deltaTime += (Time::UnscaledDeltaTime() - deltaTime) * 0.1f;
    if (!label) return;
    const Runtime& rt = GetRuntime();
    // Whole-number division rounds down: a height of 1080 gives 21.
    const int size = rt.screenHeight * 2 / 100;
    label->rect = Rect{0, 0, static_cast<float>(rt.screenWidth), static_cast<float>(size)};
    label->fontSize = static_cast<float>(size);
    label->color = textClr;
    label->text = Text();
}

}  // namespace zd
