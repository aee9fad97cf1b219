#pragma once
#include <memory>
#include <string>
#include <vector>

namespace zd {

// Runs another copy of this game, with options of its own, beside the one being played: for
// work that needs a runtime of its own while this one stays responsive (a process has one
// runtime). Desktops start a process (PosixBackgroundGame); where there are no processes (the
// browser) the service is not installed and what needs it is not offered.
class IBackgroundGame {
  public:
    class Run {
      public:
        virtual ~Run() = default;  // stops the run if it is still going
        // What it has printed since the last call, without waiting; `finished` turns true once
        // it has ended, with its exit status (-1 when it was killed).
        virtual std::string Read(bool& finished, int& exitStatus) = 0;
    };

    virtual ~IBackgroundGame() = default;
    // Nothing when it could not be started (logged).
    virtual std::unique_ptr<Run> Start(const std::vector<std::string>& args) = 0;
};

}  // namespace zd
