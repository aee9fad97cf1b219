/*
 * Shows a short message on a plate and removes it when its time is up. Show estimates the text's
 * size from letter counts, builds canvas, plate and label under a new root object and attaches the
 * component whose Update counts down and destroys that root. Current finds the root again by
 * kObjectName, which is how Show replaces an earlier notice.
 */
#include "shell/Notice.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Runtime.h"
#include "platform/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SimpleWidgets.h"
#include "platform/ui/UiImage.h"

namespace zd {
namespace {
// Over the game's interface, under advertisements.
constexpr int kSortingOrder = 29000;
}  // namespace

Notice* Notice::Current(const Runtime& runtime) {
    for (GameObject* root : runtime.RootObjects())
        if (!root->IsDestroyed() && root->name == kObjectName)
            if (auto* notice = root->GetComponent<Notice>()) return notice;
    return nullptr;
}

Notice* Notice::Show(Runtime& runtime, std::string_view text) {
    if (Notice* old = Current(runtime)) runtime.DestroyImmediate(old->GetGameObject());
    // Text is not measured here; the rounded font's letters average a little over half its size.
    // The size is chosen so that the longest line (an address has no space to wrap at) fits.
    constexpr float kTextWidth = 540, kLetterWidth = 0.56f, kLineHeight = 1.3f;
    // Starts with one empty line, so max_element has an element even for empty text. UTF-8
    // continuation bytes (10xxxxxx) are skipped, so an accented letter counts once.
    std::vector<size_t> lines{0};
    for (unsigned char c : text) {
        if (c == '\n')
            lines.push_back(0);
        else if ((c & 0xC0) != 0x80)
            ++lines.back();
    }
    const size_t longest = *std::max_element(lines.begin(), lines.end());
    // A longest line of 60 letters gives 540 / (0.56 * 60), about 16; up to 43 letters get 22, and
    // from 75 on the size stays 13 and the line wraps. Zero letters would divide by zero.
    const float fontSize =
        std::clamp(longest ? kTextWidth / (kLetterWidth * static_cast<float>(longest)) : kMaxFontSize,
                   kMinFontSize, kMaxFontSize);
    float rows = 0;
    // At size 13, 100 letters need 728 units, so two rows; an empty line still takes one.
    for (size_t letters : lines)
        rows += std::max(1.0f, std::ceil(static_cast<float>(letters) * kLetterWidth * fontSize / kTextWidth));
    const float textHeight = rows * fontSize * kLineHeight;

    GameObject* root = runtime.CreateGameObject(kObjectName);
    root->AddComponent<Canvas>()->sortingOrder = kSortingOrder;
    RectTransform::Of(root);
    GameObject* holder = SimpleWidgets::Child(root, "Plate");
    RectTransform* t = RectTransform::Of(holder);
    t->anchorMin = t->anchorMax = {0.5f, 0};
    // With the pivot on the lower edge a taller plate grows upwards from the margin.
    t->pivot = {0.5f, 0};
    t->anchoredPosition = {0, kBottomMargin};
    t->sizeDelta = {kTextWidth + 16, textHeight + 28};
    auto* plate = holder->AddComponent<UiImage>();
    plate->SetRoundedRect(24);
    plate->color = Color::FromBytes(30, 34, 48, 235);
    plate->raycastTarget = false;
    Label* label = SimpleWidgets::Text(holder, "Text", text, fontSize, {0, 0}, {kTextWidth, textHeight + 8},
                                       Color::White());
    label->wrap = true;
    auto* notice = root->AddComponent<Notice>();
    notice->text = text;
    return notice;
}

void Notice::Update() {
    secondsLeft -= Time::UnscaledDeltaTime();
    if (secondsLeft <= 0) GetRuntime().Destroy(GetGameObject());
}

}  // namespace zd
