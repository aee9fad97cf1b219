/*
 * Checks which addresses the shell agrees to open, using the recording shell, which launches
 * nothing and keeps a list of what it accepted.
 */
#include "platform/ISystemShell.h"

#include <gtest/gtest.h>

#include "platform/headless/RecordingSystemShell.h"

namespace zd {
namespace {

TEST(SystemShellTest, OnlyWebAndStoreAddressesAreOpened) {
    struct Case {
        const char* url;
        bool opens;
    };
    // A scheme with nothing after it is refused, and schemes are matched by case.
    const Case cases[] = {
        {"https://play.example/store?id=1", true},
        {"http://example.org", true},
        {"market://details?id=game", true},
        {"itms://itunes.apple.com/us/app/apple-store/id1?mt=8", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://", false},
        {"", false},
        {"HTTPS://example.org", false},
    };
    RecordingSystemShell shell;
    for (const auto& c : cases) EXPECT_EQ(shell.OpenURL(c.url, {}), c.opens) << c.url;
    EXPECT_EQ(shell.opened.size(), 4u);
}

}  // namespace
}  // namespace zd
