#pragma once
#include "platform/Component.h"

namespace zd {

// A puzzle scene started directly (a test, a tool, the command line), with no level chosen in
// the level list, plays level 1 rather than an empty board. Made after the scene's Loader and
// before the board, which shows the level's number when it is created.
class DirectStartLevel : public Component {
  protected:
    void Awake() override;
};

}  // namespace zd
