#pragma once
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Log.h"

namespace zd::test {

// Held by a test while it puts a scene together wrongly on purpose: the wiring errors raised
// meanwhile are collected instead of failing the test, and at least one must be raised.
class ExpectWiringError {
  public:
    ExpectWiringError()
        : previous(SetWiringHandler([this](std::string_view what) { raised.emplace_back(what); })) {}
    ~ExpectWiringError() {
        SetWiringHandler(std::move(previous));
        EXPECT_FALSE(raised.empty()) << "the wiring mistake this test makes raised no wiring error";
    }
    ExpectWiringError(const ExpectWiringError&) = delete;
    ExpectWiringError& operator=(const ExpectWiringError&) = delete;

    const std::vector<std::string>& Raised() const { return raised; }

  private:
    WiringHandler previous;
    std::vector<std::string> raised;
};

}  // namespace zd::test
