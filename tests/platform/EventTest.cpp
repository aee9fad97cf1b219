/*
 * Checks that handlers may subscribe and unsubscribe while the event is being raised.
 */
#include "platform/Event.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace zd {
namespace {
using ::testing::ElementsAre;

TEST(EventTest, HandlersRunInSubscriptionOrderAndChangesDuringRaiseAreSafe) {
    Event<int> ev;
    std::vector<std::string> calls;
    // Captured by reference, so the handlers see the tokens assigned after they were created.
    Event<int>::Token second = 0, third = 0;
    ev.Subscribe([&](int v) {
        calls.push_back("first " + std::to_string(v));
        ev.Unsubscribe(second);  // not yet run: skipped
        ev.Subscribe([&](int) { calls.push_back("late"); });
    });
    second = ev.Subscribe([&](int) { calls.push_back("second"); });
    third = ev.Subscribe([&](int) {
        calls.push_back("third");
        ev.Unsubscribe(third);  // removing itself mid-call
    });
    ev.Raise(1);
    EXPECT_THAT(calls, ElementsAre("first 1", "third"));
    calls.clear();
    ev.Raise(2);
    // The second raise subscribes another late handler, but only the one added during the first
    // raise runs, so "late" appears once.
    EXPECT_THAT(calls, ElementsAre("first 2", "late"));
}

}  // namespace
}  // namespace zd
