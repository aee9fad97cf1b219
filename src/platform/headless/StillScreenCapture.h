#pragma once
#include <optional>
#include <utility>

#include "platform/IScreenCapture.h"

namespace zd {

// The screen reader of tests: each request is answered with `picture`, at the first take.
class StillScreenCapture : public IScreenCapture {
  public:
    explicit StillScreenCapture(Image picture) : picture(std::move(picture)) {}
    void RequestCapture() override {
        requested = true;
        ++requests;
    }
    std::optional<Image> TakeCapture() override {
        if (!requested) return std::nullopt;
        requested = false;
        return picture;
    }
    Image picture;
    bool requested = false;
    int requests = 0;
};

}  // namespace zd
