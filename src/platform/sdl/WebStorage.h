#pragma once
#include <string>

namespace zd {

// The browser's lasting storage. The page mounts the player's folder (kFolder) on IndexedDB and
// reads it back before the game starts (web/pre.js); every file the game puts in place or
// removes is flushed there at once, one flush at a time with the next one queued behind it.
// Storage that cannot be used (private browsing, the quota full) is told once; the files stay
// in the page's memory and the next save tries again, so nothing already stored is lost.
class WebStorage {
  public:
    static constexpr const char* kFolder = "/save";

    // Flushes after every change from now on.
    static void Watch();
    // Hands the flush to the page (from any thread).
    static void Flush();
    // The notice for the player the first time storage failed, then "" for ever.
    static std::string TakeNotice();
};

}  // namespace zd
