/*
 * Sends each log line to one replaceable sink, or to stderr when the sink is empty. A Capture
 * swaps in a sink of its own and puts the earlier one back when destroyed, so nested captures must
 * end in reverse order. Wiring errors pass through the same log before their own handler runs.
 */
#include "platform/Log.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace zd {
namespace {
// A function-local static is built on first use, so logging works even during the start-up of
// other globals.
Log::Sink& CurrentSink() {
    static Log::Sink sink;
    return sink;
}

void Write(Log::Level level, std::string_view line) {
    if (auto& sink = CurrentSink()) {
        sink(level, line);
        return;
    }
    // A string_view need not end in a zero byte, so its length is passed along.
    std::fprintf(stderr, "%s %.*s\n", level == Log::Level::ERROR ? "[error]" : "[info]",
                 static_cast<int>(line.size()), line.data());
}

WiringHandler& CurrentWiringHandler() {
    static WiringHandler handler;
    return handler;
}
}  // namespace

void Log::Info(std::string_view line) {
    Write(Level::INFO, line);
}
void Log::Error(std::string_view line) {
    Write(Level::ERROR, line);
}
void Log::SetSink(Sink sink) {
    CurrentSink() = std::move(sink);
}

Log::Capture::Capture(bool passThrough) : previous(CurrentSink()), passThrough(passThrough) {
    // The sink holds this object's address, so the Capture must stay in place while installed.
    CurrentSink() = [this](Level level, std::string_view line) {
        lines.push_back({level, std::string(line)});
        if (this->passThrough) {
            if (previous) previous(level, line);
        }
    };
}

Log::Capture::~Capture() {
    CurrentSink() = previous;
}

std::vector<std::string> Log::Capture::Errors() const {
    std::vector<std::string> out;
    for (const auto& l : lines)
        if (l.level == Level::ERROR) out.push_back(l.text);
    return out;
}

std::vector<std::string> Log::Capture::Infos() const {
    std::vector<std::string> out;
    for (const auto& l : lines)
        if (l.level == Level::INFO) out.push_back(l.text);
    return out;
}

bool Log::Capture::Contains(std::string_view fragment) const {
    for (const auto& l : lines)
        if (l.text.find(fragment) != std::string::npos) return true;
    return false;
}

void WiringError(std::string_view what) {
    Log::Error(what);
    if (const WiringHandler& handler = CurrentWiringHandler()) {
        handler(what);
        return;
    }
    const char* fatal = std::getenv("ZD_WIRING_FATAL");
    if (fatal && std::string_view(fatal) == "1") {
        // Written straight to stderr because a sink may have taken the logged line elsewhere.
        std::fprintf(stderr, "[wiring] ZD_WIRING_FATAL=1: aborting on: %.*s\n", static_cast<int>(what.size()),
                     what.data());
        std::abort();
    }
}

WiringHandler SetWiringHandler(WiringHandler handler) {
    WiringHandler previous = std::move(CurrentWiringHandler());
    CurrentWiringHandler() = std::move(handler);
    return previous;
}

}  // namespace zd
