#pragma once
#include <functional>
#include <string_view>

#include "platform/Component.h"
#include "platform/Sprite.h"
#include "platform/Vector3.h"

namespace zd {

class SpriteRenderer;

// One bubble object: a grid cell (which it stands for for the life of the board) or one of the
// shooter queue's bubbles. Its type is its content: -1 (or any negative value) hides the object,
// 0..N-1 is a colour.
class Bubble : public Component {
  public:
    explicit Bubble(int bubbleType = 0) : bubbleType(bubbleType) {}

    int IndexI = 0;
    int IndexJ = 0;
    bool IsMoving = false;                     // flying as a shot
    bool IsProcessed = false;                  // visit mark of the cluster search
    bool IsRemoved = false;                    // part of the group being burst
    SpriteRenderer* spriteRenderer = nullptr;  // found on the object when not set

    int BubbleType() const { return bubbleType; }
    bool IsDropping() const { return isDropping; }
    // Drawn size, measured when the object is created.
    float BubbleWidth() const { return bubbleWidth; }
    float BubbleHeight() const { return bubbleHeight; }

    // A negative type hides the object and leaves its sprite alone; any other shows it, with
    // `bubbleSprite` when one is given.
    void SetBubbleType(int type, const SpritePtr& bubbleSprite);
    void SetBubbleSprite(const SpritePtr& sprite);
    void SetSpriteSortingLayer(std::string_view layerName);
    void SetSpriteSortingOrder(int order);
    SpriteRenderer* GetBubbleRenderer() const { return spriteRenderer; }

    // Moves the bubble towards `dropPosition` by frame time until it is within 0.1 of it, then
    // runs `postDropAction`. The caller starts it (on the board).
    Coroutine DropCo(Vector3 dropPosition, float dropSpeed, std::function<void()> postDropAction);
    // For a fall whose routine was stopped before it ended.
    void StopDropping() { isDropping = false; }

  protected:
    void Awake() override;

  private:
    int bubbleType;
    bool isDropping = false;
    float bubbleWidth = 0;
    float bubbleHeight = 0;
};

}  // namespace zd
