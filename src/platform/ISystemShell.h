#pragma once
#include <string>

namespace zd {

// What the game asks of the phone's or desktop's shell: open a web or store address in the
// system's browser or store app, and put text on the clipboard.
class ISystemShell {
  public:
    virtual ~ISystemShell() = default;
    // Only web addresses and the stores' own links are opened; anything else is refused.
    virtual bool OpenURL(const std::string& url) = 0;
    virtual bool SetClipboardText(const std::string& text) = 0;
    virtual std::string GetClipboardText() const = 0;

    // Whether the game may hand this address to the system at all.
    static bool IsOpenableURL(const std::string& url) {
        for (const char* scheme : {"https://", "http://", "market://", "itms://", "itms-apps://"})
            if (url.rfind(scheme, 0) == 0 && url.size() > std::char_traits<char>::length(scheme)) return true;
        return false;
    }
};

}  // namespace zd
