#pragma once
#include <string>
#include <vector>

#include "platform/ISystemShell.h"

namespace zd {

// Opens addresses with the system's own opener and uses SDL's clipboard. On a Linux desktop the
// opener is xdg-open, run here as a child whose exit status tells whether a browser took the
// address (SDL_OpenURL only knows that the program could be started); an opener still running
// after `kOpenerPatience` seconds has handed the address to a browser that stays in front. Other
// platforms use SDL_OpenURL, whose answer is immediate.
class SdlSystemShell : public ISystemShell {
  public:
    static constexpr double kOpenerPatience = 3.0;

    // `opener` is the program run on a Linux desktop, looked up on the PATH.
    explicit SdlSystemShell(std::string opener = "xdg-open");
    bool OpenURL(const std::string& url, OpenAnswer answer) override;
    void Poll() override;
    bool SetClipboardText(const std::string& text) override;
    std::string GetClipboardText() const override;

  private:
    struct Opening {
        std::string url;
        OpenAnswer answer;
        int pid = 0;           // the opener while it runs; 0 once the answer is known
        bool opened = false;   // the known answer
        std::string reason;    // why not
        double startedAt = 0;  // seconds of the steady clock
    };
    void Answer(Opening& o, bool opened, const std::string& reason);

    std::string opener;
    std::vector<Opening> openings;
    std::vector<int> unreaped;  // openers answered for that still run (a browser in front)
};

}  // namespace zd
