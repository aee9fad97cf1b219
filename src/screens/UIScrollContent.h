#pragma once
#include "platform/Component.h"
#include "platform/Vector2.h"

namespace zd {

class GameObject;

// A swipe pager: a swipe left moves the content (this object) one page of 510 units on, a
// swipe right one page back, over eleven pages (0 to 10). The page shown is the child image
// "Image (N)" at scale 0.8, the one left at 0.5.
//
// The page is always a whole number: a content position between pages (moved by anything else)
// is taken as the nearest page and the content snaps to it, so every page name names an image.
class UIScrollContent : public Component {
  public:
    static constexpr float kPageStep = 510;
    static constexpr int kLastPage = 10;

    Vector2 touchfirst;
    Vector2 touchsecond;

    // Shows page `value` (0 to 10; others are clamped).
    void ButtonClick(int value);
    // The press and release of a swipe, in screen pixels.
    void OnPress(Vector2 position);
    void OnRelease(Vector2 position);
    int Page() const;

  protected:
    void Start() override;
    void Update() override;

  private:
    void ScaleImage(int page, float scale);
};

}  // namespace zd
