#pragma once

#include "platform/Template.h"

namespace zd {

// The popup view's template: a titled window over a dimmed backdrop that takes every touch,
// with a message, a positive and a negative button and a close button, sliding in and out.
// Drawn above every other display of a scene.
class PopupContent {
  public:
    static TemplatePtr PopupTemplate();
    static constexpr int kSortingOrder = 50;
};

}  // namespace zd
