#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace zd {

// A multicast event. Handlers run in subscription order. Subscribing or unsubscribing while
// the event is being raised is safe: a handler removed during the raise is not called if it
// has not run yet, and one added during the raise first runs at the next raise.
template <class... Args>
class Event {
  public:
    using Handler = std::function<void(Args...)>;
    using Token = uint64_t;

    Token Subscribe(Handler handler) {
        Token token = ++lastToken;
        entries.push_back({token, std::make_shared<Handler>(std::move(handler))});
        return token;
    }

    void Unsubscribe(Token token) {
        for (auto& e : entries) {
            if (e.token == token) {
                e.token = 0;
                if (raising == 0) Compact();
                return;
            }
        }
    }

    void Raise(Args... args) {
        ++raising;
        const size_t count = entries.size();
        for (size_t i = 0; i < count; ++i) {
            if (entries[i].token == 0) continue;
            // Copy: the handler may unsubscribe itself, which must not destroy it mid-call.
            std::shared_ptr<Handler> h = entries[i].handler;
            (*h)(args...);
        }
        if (--raising == 0) Compact();
    }

    void operator()(Args... args) { Raise(args...); }

    size_t HandlerCount() const {
        size_t n = 0;
        for (const auto& e : entries) n += e.token != 0;
        return n;
    }
    void Clear() {
        for (auto& e : entries) e.token = 0;
        if (raising == 0) Compact();
    }

  private:
    struct Entry {
        Token token;
        std::shared_ptr<Handler> handler;
    };
    void Compact() {
        std::erase_if(entries, [](const Entry& e) { return e.token == 0; });
    }
    std::vector<Entry> entries;
    Token lastToken = 0;
    int raising = 0;
};

}  // namespace zd
