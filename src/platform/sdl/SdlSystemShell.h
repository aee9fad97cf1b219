#pragma once
#include "platform/ISystemShell.h"

namespace zd {

// Opens addresses with SDL_OpenURL (the browser on desktop, an intent on Android) and uses
// SDL's clipboard.
class SdlSystemShell : public ISystemShell {
  public:
    bool OpenURL(const std::string& url) override;
    bool SetClipboardText(const std::string& text) override;
    std::string GetClipboardText() const override;
};

}  // namespace zd
