#pragma once
#include <string_view>

#include "platform/Animation.h"

namespace zd {

// A state machine reduced to what the game uses: play a state by name. States are clips.
class Animator : public Animation {
  public:
    void AddState(std::string_view stateName, AnimationClipPtr c);
    bool PlayState(std::string_view stateName) { return Play(stateName); }
};

}  // namespace zd
