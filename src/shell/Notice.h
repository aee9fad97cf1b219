#pragma once
#include <string>
#include <string_view>

#include "platform/Component.h"

namespace zd {

class Runtime;

// A short message on a plate at the bottom of the screen that goes away by itself after a
// few seconds of real time (it also shows while the game is paused). It lets every touch
// through and belongs to the scene it was shown in. A new notice replaces the one on screen.
// The plate is as tall as its lines and the text as small as its longest line needs (down to
// kMinFontSize), so an address given in it is shown whole; it stays below the main menu's
// button captions.
class Notice : public Component {
  public:
    static constexpr float kSeconds = 3.5f;
    static constexpr float kMaxFontSize = 22, kMinFontSize = 13;
    static constexpr float kBottomMargin = 20;  // reference units above the screen's bottom
    static constexpr const char* kObjectName = "Notice";

    static Notice* Show(Runtime& runtime, std::string_view text);
    // The notice on screen, if any.
    static Notice* Current(const Runtime& runtime);

    std::string text;
    float secondsLeft = kSeconds;

  protected:
    void Update() override;
};

}  // namespace zd
