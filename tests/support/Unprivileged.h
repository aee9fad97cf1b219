#pragma once
#include <unistd.h>

namespace zd::test {

// Runs the enclosed code without the rights that let root read or write anything: as root it
// takes the identity of "nobody" until the end of the scope, otherwise it changes nothing. So a
// file of mode 000, or a read-only folder, fails as it would for a player.
class Unprivileged {
  public:
    static constexpr uid_t NOBODY = 65534;
    Unprivileged() {
        if (geteuid() != 0) return;
        switched = setegid(NOBODY) == 0 && seteuid(NOBODY) == 0;
    }
    ~Unprivileged() {
        if (!switched) return;
        [[maybe_unused]] int ignored = seteuid(0);
        ignored = setegid(0);
    }
    Unprivileged(const Unprivileged&) = delete;
    Unprivileged& operator=(const Unprivileged&) = delete;

    // False only when root could not give up its rights; the caller should skip then.
    bool Effective() const { return geteuid() != 0; }

  private:
    bool switched = false;
};

}  // namespace zd::test
