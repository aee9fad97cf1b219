#pragma once
#include <string>

#include "platform/IBackgroundGame.h"

namespace zd {

// The desktop's background game: the game's executable started with the options given, its
// standard output read through a pipe that never blocks, its error output dropped. A run that
// is dropped before it ends is stopped with its own child processes (one process group).
class PosixBackgroundGame : public IBackgroundGame {
  public:
    explicit PosixBackgroundGame(std::string executable) : executable(std::move(executable)) {}
    // Whether this platform can start processes at all.
    static bool Available();

    std::unique_ptr<Run> Start(const std::vector<std::string>& args) override;

  private:
    std::string executable;
};

}  // namespace zd
