#pragma once
#include <functional>
#include <string_view>

#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Sprite.h"

namespace zd {

class Button;
class Label;
class UiImage;

// One entry of the level list: a background that tells locked from unlocked, the level's
// number and the button that starts it.
class LevelItem : public Component {
  public:
    static constexpr float kShakeSeconds = 0.36f;
    static constexpr float kShakeWidth = 9;  // canvas units to each side at first

    UiImage* bgImage = nullptr;
    Label* levelNumberTxt = nullptr;
    Button* button = nullptr;
    // Three small stars under the number, left to right.
    UiImage* stars[3] = {};
    Color starColor = Color::White();
    Color emptyStarColor = Color::Black();

    // Shows `levelNumberTxt` on `bgSprite` and makes `clickAction` the button's only listener.
    void Init(std::string_view levelNumberTxt, SpritePtr bgSprite, std::function<void()> clickAction);
    // The level's best stars, 0 to 3 (empty ones shown dim); below 0 the stars are hidden (a
    // locked level).
    void SetStars(int earned);
    int Stars() const { return shownStars; }
    // A short side-to-side shake, dying away (in real time): the entry says no.
    void Shake();
    bool Shaking() const { return shakeLeft > 0; }

  protected:
    void Update() override;
    void OnDisable() override;

  private:
    int shownStars = -1;
    float shakeLeft = 0;
};

}  // namespace zd
