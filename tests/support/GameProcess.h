#pragma once
#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace zd::test {

struct GameRun {
    int status = -1;
    std::string output;  // stdout and stderr
};

// Runs the built game executable with the given (shell-quoted) arguments.
inline GameRun RunGame(const std::string& args) {
    GameRun run;
    std::string command = std::string("'") + ZD_GAME_EXE + "' " + args + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) run.output.append(buffer, n);
    int raw = pclose(pipe);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return run;
}

}  // namespace zd::test
