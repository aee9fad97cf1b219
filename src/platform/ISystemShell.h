#pragma once
#include <functional>
#include <string>

namespace zd {

// What the game asks of the phone's or desktop's shell: open a web or store address in the
// system's browser or store app, and put text on the clipboard.
class ISystemShell {
  public:
    // Whether the system opened an address; when not, a reason fit for the log.
    using OpenAnswer = std::function<void(bool opened, const std::string& reason)>;

    virtual ~ISystemShell() = default;
    // Hands `url` to the system. Only web addresses and the stores' own links are opened;
    // anything else is refused. `answer` (may be empty) hears once whether the system opened
    // it, always from a later Poll, never from inside this call: on a desktop the opener is a
    // program of its own whose failure comes after it started. False when refused at once.
    virtual bool OpenURL(const std::string& url, OpenAnswer answer) = 0;
    // Delivers the answers that have come in; the game calls it once a frame.
    virtual void Poll() {}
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
