#pragma once
#include <string>

namespace zd {

// The phone's share sheet: the player picks the app that receives the text (and picture); the
// game gets no answer back. A desktop has none; the game then copies the text to the clipboard.
class IShareSheet {
  public:
    struct Request {
        std::string text;
        std::string imagePath;  // empty: text only
        std::string mimeType;   // "text/plain" or "image/png"
        std::string chooserTitle;
    };
    virtual ~IShareSheet() = default;
    // False when the sheet could not be opened.
    virtual bool Share(const Request& request) = 0;
};

}  // namespace zd
