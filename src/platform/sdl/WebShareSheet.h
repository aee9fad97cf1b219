#pragma once
#include "platform/IShareSheet.h"

namespace zd {

// The browser's share sheet (the Web Share API), with the screenshot as a file where the
// browser takes files. Only installed where the browser has one (Available); elsewhere the game
// copies the text to the clipboard as on desktop.
class WebShareSheet : public IShareSheet {
  public:
    static bool Available();
    bool Share(const Request& request) override;
};

}  // namespace zd
