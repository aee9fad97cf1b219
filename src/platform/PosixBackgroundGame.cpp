/*
 * Starts a program as a child process and hands back a run whose output is polled through a pipe.
 * Start ties the child's standard output to the pipe and puts the child in a process group of its
 * own. The run then owns the read end and the child, and reaps it once: in Read after the output
 * has ended, or else in the destructor. Without Unix processes, Available says no and Start gives
 * null.
 */
#include "platform/PosixBackgroundGame.h"

#include "platform/Log.h"

#if defined(__unix__) && !defined(__EMSCRIPTEN__)
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

extern char** environ;
#define ZD_HAS_PROCESSES 1
#endif

namespace zd {

#ifdef ZD_HAS_PROCESSES
namespace {

class PosixRun : public IBackgroundGame::Run {
  public:
    PosixRun(pid_t pid, int fd) : pid(pid), fd(fd) {}
    ~PosixRun() override {
        if (fd >= 0) close(fd);
        if (!ended) {
            // A negative pid signals the whole group, which works because Start made the child the
            // leader of its own group.
            kill(-pid, SIGTERM);  // its workers too
            // Waits until the child has exited, so that no zombie stays behind; a wait broken off
            // by a signal is repeated.
            while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
            }
        }
    }

    // Takes the output that is ready and does not wait for more. Until finished is true exitStatus
    // is -1, and it stays -1 if a signal ended the child. Later calls give empty text and the same
    // status.
    std::string Read(bool& finished, int& exitStatus) override {
        std::string text;
        char buffer[4096];
        while (fd >= 0) {
            const ssize_t n = read(fd, buffer, sizeof buffer);
            if (n > 0) {
                text.append(buffer, static_cast<size_t>(n));
                continue;
            }
            if (n < 0 && errno == EINTR) continue;
            if (n == 0) {  // every writer has gone
                close(fd);
                fd = -1;
            }
            break;  // EAGAIN: nothing more yet
        }
        if (!ended && fd < 0) {
            int raw = 0;
            pid_t got;
            while ((got = waitpid(pid, &raw, 0)) < 0 && errno == EINTR) {
            }
            ended = true;
            status = got == pid && WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        }
        finished = ended;
        exitStatus = status;
        return text;
    }

  private:
    pid_t pid;
    int fd;
    bool ended = false;
    int status = -1;
};

}  // namespace

bool PosixBackgroundGame::Available() {
    return true;
}

std::unique_ptr<IBackgroundGame::Run> PosixBackgroundGame::Start(const std::vector<std::string>& args) {
    int fds[2];
    if (pipe(fds) != 0) {
        Log::Error(std::string("Background game: no pipe: ") + std::strerror(errno));
        return nullptr;
    }
    fcntl(fds[0], F_SETFD, FD_CLOEXEC);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The actions run in the order added: the write end must become standard output before the
    // spare descriptor is closed.
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[1]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    // Group 0 means a new group whose id is the child's own pid, the id that the destructor's kill
    // uses.
    posix_spawnattr_setpgroup(&attributes, 0);
    std::vector<std::string> all{executable};
    all.insert(all.end(), args.begin(), args.end());
    // These pointers lead into the strings of `all`, which must stay alive and unchanged until
    // posix_spawn returns.
    std::vector<char*> argv;
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int error = posix_spawn(&pid, executable.c_str(), &actions, &attributes, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    // While the parent held a copy of the write end, Read would never see the end of the output.
    close(fds[1]);
    if (error != 0) {
        close(fds[0]);
        Log::Error("Background game: " + executable + " could not be started: " + std::strerror(error));
        return nullptr;
    }
    // Only the read end stops blocking; the child still waits when it writes into a full pipe.
    fcntl(fds[0], F_SETFL, fcntl(fds[0], F_GETFL) | O_NONBLOCK);
    return std::make_unique<PosixRun>(pid, fds[0]);
}

#else

bool PosixBackgroundGame::Available() {
    return false;
}

std::unique_ptr<IBackgroundGame::Run> PosixBackgroundGame::Start(const std::vector<std::string>&) {
    Log::Error("Background game: this platform runs no second program.");
    return nullptr;
}

#endif

}  // namespace zd
