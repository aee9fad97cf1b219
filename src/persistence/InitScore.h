#pragma once
#include "platform/Component.h"

namespace zd {

// Shows the survival save's best score, in decimal, in the text of the scene object named
// "Score" when its scene starts.
class InitScore : public Component {
  protected:
    void Start() override;
};

}  // namespace zd
