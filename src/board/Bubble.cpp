/*
 * Keeps one bubble's visible state in step with its type and animates its fall. Setting a type
 * switches the whole object on or off, and the renderer setters do nothing while no renderer is
 * known. DropCo just moves the object and reports through its callback, so emptying the cell and
 * putting the bubble back is the caller's work.
 */
#include "board/Bubble.h"

#include "board/Utils.h"
#include "platform/GameObject.h"
#include "platform/SpriteRenderer.h"
#include "platform/Time.h"

namespace zd {

void Bubble::Awake() {
    if (!spriteRenderer) spriteRenderer = GetComponent<SpriteRenderer>();
    bubbleWidth = Utils::GetWidthByRenderer(GetGameObject());
    bubbleHeight = Utils::GetHeightByRenderer(GetGameObject());
    if (bubbleType < 0) GetGameObject()->SetActive(false);
}

void Bubble::SetBubbleType(int type, const SpritePtr& bubbleSprite) {
    bubbleType = type;
    if (type < 0) {
        GetGameObject()->SetActive(false);
        return;
    }
    GetGameObject()->SetActive(true);
    if (bubbleSprite) SetBubbleSprite(bubbleSprite);
}

void Bubble::SetBubbleSprite(const SpritePtr& sprite) {
    if (spriteRenderer && sprite) spriteRenderer->sprite = sprite;
}

void Bubble::SetSpriteSortingLayer(std::string_view layerName) {
    if (spriteRenderer) spriteRenderer->sortingLayerName = layerName;
}

void Bubble::SetSpriteSortingOrder(int order) {
    if (spriteRenderer) spriteRenderer->sortingOrder = order;
}

Coroutine Bubble::DropCo(Vector3 dropPosition, float dropSpeed, std::function<void()> postDropAction) {
    isDropping = true;
    Transform& t = GetTransform();
    while (Vector3::Distance(t.Position(), dropPosition) > 0.1f) {
        t.SetPosition(Vector3::MoveTowards(t.Position(), dropPosition, Time::DeltaTime() * dropSpeed));
        co_await WaitForEndOfFrame();
    }
    // Cleared before the callback, so whatever it runs already sees the bubble as landed. A
    // routine stopped earlier never gets here and leaves the flag set.
    isDropping = false;
    if (postDropAction) postDropAction();
}

}  // namespace zd
