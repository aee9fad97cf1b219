#pragma once
#include <string>
#include <utility>
#include <vector>

#include "platform/ISystemShell.h"

namespace zd {

// The system shell of tests: records the addresses opened and keeps the clipboard in memory.
// With `openFails` set the system takes the address but reports at the next Poll that it could
// not open it, as a desktop without a usable browser does.
class RecordingSystemShell : public ISystemShell {
  public:
    bool OpenURL(const std::string& url, OpenAnswer answer) override {
        if (!IsOpenableURL(url)) {
            if (answer) pending.push_back({std::move(answer), false});
            return false;
        }
        opened.push_back(url);
        if (answer) pending.push_back({std::move(answer), !openFails});
        return true;
    }
    void Poll() override {
        auto answers = std::move(pending);
        pending.clear();
        for (auto& [answer, ok] : answers) answer(ok, ok ? "" : "no browser could be started");
    }
    bool SetClipboardText(const std::string& text) override {
        clipboard = text;
        return true;
    }
    std::string GetClipboardText() const override { return clipboard; }

    std::vector<std::string> opened;
    std::string clipboard;
    bool openFails = false;

  private:
    std::vector<std::pair<OpenAnswer, bool>> pending;
};

}  // namespace zd
