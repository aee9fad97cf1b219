// The desktop's opener is a program of its own: its exit status, not its start, says whether
// a browser took the address.
#include "platform/sdl/SdlSystemShell.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

#include "platform/Log.h"
#include "support/ScratchFolder.h"

namespace zd {
namespace {

constexpr const char* kUrl = "https://play.example/store?id=game";

// The opener's answer as the callback delivered it. AnswerOf wraps it in an optional, so that "no
// answer yet" stays distinct from "answered: not opened".
struct Answer {
    bool opened = false;
    std::string reason;
};

// Waits (up to a generous limit) for the shell's answer for one address.
std::optional<Answer> AnswerOf(SdlSystemShell& shell, bool& started) {
    std::optional<Answer> answer;
    // The return value tells only whether the opener started. The verdict comes later through the
    // callback, which fills the local answer while the loop below polls.
    started = shell.OpenURL(kUrl, [&](bool opened, const std::string& reason) { answer = {opened, reason}; });
    EXPECT_FALSE(answer) << "never answered from inside the call";
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Polls about every 5 ms and leaves as soon as the answer is there. After 10 seconds without
    // one the optional returned is empty, which the caller's ASSERT_TRUE reports as a failure.
    while (!answer && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        shell.Poll();
    }
    return answer;
}

TEST(SdlSystemShellTest, TheOpenersExitStatusIsTheAnswer) {
#if !defined(__linux__) || defined(__ANDROID__)
    GTEST_SKIP() << "the opener is a program of its own only on a Linux desktop";
#endif
    test::ScratchFolder folder;
    struct Case {
        const char* name;
        const char* script;  // null: no such program
        bool started, opened;
        const char* logged;
    } cases[] = {
        {"browser", "#!/bin/sh\nexit 0\n", true, true, "Opened https://play.example/store?id=game"},
        {"no-browser", "#!/bin/sh\nexit 4\n", true, false, "exit status 4"},
        {"missing", nullptr, false, false, "could not be started"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string program = folder / c.name;
        if (c.script) {
            // The temporary stream is closed at the end of this statement, so the script is
            // complete before it is run. Linux refuses to execute a file that is still open for
            // writing.
            std::ofstream(program) << c.script;
            // A newly written file has no execute permission, and without it the script could not
            // be started.
            chmod(program.c_str(), 0755);
        }
        // Capturing begins before the shell is made, so that messages from the start of the opener
        // are caught as well as those from its exit.
        Log::Capture log;
        SdlSystemShell shell(program);
        bool started = false;
        const std::optional<Answer> answer = AnswerOf(shell, started);
        ASSERT_TRUE(answer);
        // Start and success are checked apart: exit status 4 gives started true and opened false,
        // while the missing program gives false for both and still has to answer.
        EXPECT_EQ(started, c.started);
        EXPECT_EQ(answer->opened, c.opened);
        EXPECT_TRUE(log.Contains(c.logged)) << answer->reason;
        EXPECT_EQ(log.Contains("Opened"), c.opened) << "no success told for a failure";
        if (!c.opened) {
            EXPECT_TRUE(log.Contains(kUrl)) << "the failure names the address";
        }
    }
}

TEST(SdlSystemShellTest, AnAddressThatIsNoWebLinkIsRefusedAndAnsweredSo) {
    // This program exits with 0 whatever it is given, so a false answer can't be blamed on the
    // opener failing.
    SdlSystemShell shell("/bin/true");
    std::optional<bool> opened;
    EXPECT_FALSE(shell.OpenURL("file:///etc/passwd", [&](bool ok, const std::string&) { opened = ok; }));
    shell.Poll();
    ASSERT_TRUE(opened);
    EXPECT_FALSE(*opened);
}

}  // namespace
}  // namespace zd
