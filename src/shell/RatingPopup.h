#pragma once
#include <functional>
#include <string>

#include "platform/Component.h"

namespace zd {

class Button;
class Label;
class Runtime;

// The modal prompt that asks the player to rate the game: a heading, a message, a positive and
// a negative button and a close mark, over a dimmed screen that catches every touch. It belongs
// to the scene it was shown in (a scene change removes it). One at a time: showing another
// replaces it. The actions are called as they are; they hide the prompt themselves (Hide).
class RatingPopup : public Component {
  public:
    static constexpr const char* kObjectName = "RatingPopup";

    static RatingPopup* Show(Runtime& runtime, const std::string& heading, const std::string& msg,
                             const std::string& positiveBtnTxt, const std::string& negativeBtnTxt,
                             std::function<void()> positiveBtnAction, std::function<void()> negativeBtnAction,
                             std::function<void()> closeBtnAction);
    static RatingPopup* Current(const Runtime& runtime);
    // Removes the prompt on screen, if any.
    static void Hide(Runtime& runtime);

    Label* heading = nullptr;
    Label* message = nullptr;
    Button* positiveBtn = nullptr;
    Button* negativeBtn = nullptr;
    Button* closeBtn = nullptr;
};

}  // namespace zd
