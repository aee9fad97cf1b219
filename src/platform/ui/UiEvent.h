#pragma once
#include <utility>

#include "platform/Event.h"

namespace zd {

// The listener list of a widget (a button's clicks, a text field's changes): an Event with the
// names that interface code uses. Listeners run in the order they were added.
template <class... Args>
class UiEvent : public Event<Args...> {
  public:
    using typename Event<Args...>::Handler;
    using typename Event<Args...>::Token;

    Token AddListener(Handler handler) { return this->Subscribe(std::move(handler)); }
    void RemoveListener(Token token) { this->Unsubscribe(token); }
    void RemoveAllListeners() { this->Clear(); }
    void Invoke(Args... args) { this->Raise(args...); }
    size_t ListenerCount() const { return this->HandlerCount(); }
};

}  // namespace zd
