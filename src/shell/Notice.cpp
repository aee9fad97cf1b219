/*
 * Builds a message plate under a root object of its own and counts its lifetime down in unscaled
 * time. No pointer to the live notice is stored: Current finds it by name and component among the
 * runtime's roots. Show uses the same search to remove an old notice before it builds the next.
 */
#include "shell/Notice.h"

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
    // Destroyed at once and not at the end of the frame, so the old and new plates are not on
    // screen together.
    if (Notice* old = Current(runtime)) runtime.DestroyImmediate(old->GetGameObject());
    GameObject* root = runtime.CreateGameObject(kObjectName);
    root->AddComponent<Canvas>()->sortingOrder = kSortingOrder;
    RectTransform::Of(root);
    GameObject* holder = SimpleWidgets::Child(root, "Plate");
    RectTransform* t = RectTransform::Of(holder);
    // Anchors and pivot share the middle of the bottom edge, so the plate spans heights 130 to 250
    // whatever the screen width.
    t->anchorMin = t->anchorMax = {0.5f, 0};
    t->pivot = {0.5f, 0};
    t->anchoredPosition = {0, 130};
    t->sizeDelta = {540, 120};
    auto* plate = holder->AddComponent<UiImage>();
    plate->SetRoundedRect(24);
    plate->color = Color::FromBytes(30, 34, 48, 235);
    plate->raycastTarget = false;
    Label* label = SimpleWidgets::Text(holder, "Text", text, 22, {0, 0}, {510, 110}, Color::White());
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
