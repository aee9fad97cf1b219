#pragma once
#include <string>
#include <vector>

#include "platform/ISystemShell.h"

namespace zd {

// The system shell of tests: records the addresses opened and keeps the clipboard in memory.
class RecordingSystemShell : public ISystemShell {
  public:
    bool OpenURL(const std::string& url) override {
        if (!IsOpenableURL(url)) return false;
        opened.push_back(url);
        return true;
    }
    bool SetClipboardText(const std::string& text) override {
        clipboard = text;
        return true;
    }
    std::string GetClipboardText() const override { return clipboard; }

    std::vector<std::string> opened;
    std::string clipboard;
};

}  // namespace zd
