#pragma once
#include <optional>

#include "platform/Image.h"

namespace zd {

// Reads back what is on screen: ask, and a later frame's picture is there to take once that
// frame has been drawn.
class IScreenCapture {
  public:
    virtual ~IScreenCapture() = default;
    virtual void RequestCapture() = 0;
    // The captured picture once, then nothing until the next request has been served.
    virtual std::optional<Image> TakeCapture() = 0;
};

}  // namespace zd
