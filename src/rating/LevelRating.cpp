/*
 * Measures how hard levels are by letting a bot play them at a fixed time step with nothing drawn.
 * PlayIn runs one game in a fresh runtime; Play calls it once, while PlayAll runs several seeds
 * per level, shared among forked processes where the platform has them. Summarise reduces one
 * level's games to figures, and OutOfOrder compares those figures along the level sequence.
 */
#include "rating/LevelRating.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <system_error>
#include <thread>

#include "board/PuzzleBoard.h"
#include "bot/AutoPlayer.h"
#include "content/GameContent.h"
#include "content/data/ManagerTemplates.h"
#include "levels/GameModes.h"
#include "levels/SceneNavigator.h"
#include "platform/IBackend.h"
#include "platform/InputTranslator.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Runtime.h"
#include "platform/SceneRenderer.h"
#include "platform/StandardServices.h"

#if defined(__unix__) && !defined(__EMSCRIPTEN__)
#include <sys/wait.h>
#include <unistd.h>
// Emscripten is left out because it cannot fork.
#define ZD_RATING_PROCESSES 1
#endif

namespace zd {
namespace {
constexpr float kFrame = 1.0f / 60.0f;
// Thirty seconds of game time at 60 frames a second.
constexpr int kReadyFrames = 60 * 30;

// A folder of its own for each process's games: puzzle games write nothing a player keeps,
// but nothing they might write lands in the player's folder.
class ScratchDir {
  public:
    ScratchDir() {
        std::error_code error;
        const std::filesystem::path base = std::filesystem::temp_directory_path(error);
        std::random_device random;
        // create_directory returns false when the name is already taken, so another random name is
        // tried.
        for (int attempt = 0; attempt < 100 && path.empty(); ++attempt) {
            std::filesystem::path candidate = base / ("zd-rating-" + std::to_string(random()));
            if (std::filesystem::create_directory(candidate, error)) path = candidate.string();
        }
    }
    ~ScratchDir() {
        std::error_code error;
        if (!path.empty()) std::filesystem::remove_all(path, error);
    }
    // Empty if no folder could be made; the destructor then removes nothing.
    std::string path;
};

class UndrawnBackend : public IBackend {
  public:
    void PollInput(InputState& input) override { translator.Apply(input); }
    void Draw(Runtime&) override {}

  private:
    InputTranslator translator;
};

// Tests before each step, so a condition that already holds costs no frame, and once more at the
// end, so one met by the last step still counts.
bool StepUntil(Runtime& rt, const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        rt.Step(kFrame);
    }
    return done();
}

LevelRating::Game PlayIn(const LevelGrid& grid, uint32_t seed, const std::string& exeDir,
                         const std::string& dir) {
    LevelRating::Game game;
    // No device: each frame's input starts afresh, as a device's would, and nothing is drawn.
    // It outlives the runtime that uses it.
    UndrawnBackend backend;
    Runtime rt;
    rt.screenWidth = 576;
    rt.screenHeight = 1024;
    StandardServices::Options options;
    options.dataDir = dir;
    options.exeDir = exeDir;
    options.memoryStore = true;
    StandardServices::Install(rt, options);
    rt.SetBackend(&backend);
    SceneRenderer::Install(rt);
    content::RegisterScenes(rt);
    // Level 1 builds the scene; the level rated replaces it once the board is ready.
    ManagerTemplates::SetStartLevel(1);
    const GameModes* modes = GameModes::Find(rt);
    const GameMode* levelsMode = modes ? modes->LevelsMode() : nullptr;
    const bool went = levelsMode && SceneNavigator::Go(rt, levelsMode->scene);
    // Put back right after the scene request, whether or not it succeeded, because the setting is
    // not tied to this runtime.
    ManagerTemplates::SetStartLevel(0);
    PuzzleBoard* board = nullptr;
    // Used for both waits: first for the scene's own level, then for the rated one. The board is
    // looked up until it appears and then remembered.
    const auto ready = [&] {
        if (!board) board = rt.FindObjectOfType<PuzzleBoard>();
        return board && board->CanShootBubble() && !board->IsGamePaused();
    };
    if (!went || !StepUntil(rt, ready, kReadyFrames)) {
        Log::Error("level rating: the puzzle scene did not start.");
        return game;
    }
    // Seeded only now, so that random numbers drawn while the first level loaded do not affect the
    // rated game.
    Random::Seed(seed);
    if (!board->CreateLevel(grid) || !StepUntil(rt, ready, kReadyFrames)) {
        Log::Error("level rating: the level could not be built.");
        return game;
    }
    AutoPlayer bot(rt, LevelRating::kMaxShots);
    bool ended = false;
    bot.onGameEnded = [&](const BubbleShooterBoard&, bool won, int shots) {
        ended = true;
        game.won = won;
        game.shots = shots;
    };
    rt.SetInputSource(&bot);
    // The frame limit allows 600 frames, or ten game seconds, per shot on average, so a stuck game
    // still ends.
    StepUntil(
        rt, [&] { return ended || bot.Done(); }, LevelRating::kMaxShots * 600);
    // The bot is destroyed before the runtime, so the runtime must let go of it first.
    rt.SetInputSource(nullptr);
    // No end was reported before the bot or the frames ran out: counted as a loss with the shots
    // made so far.
    if (!ended) game = {false, bot.Shots()};
    return game;
}

// Nearest rank: the result is one of the values, never a blend. For 12 values and a share of 0.9,
// 10.8 rounds up to the 11th smallest. The list is taken by value, so sorting leaves the caller's
// order alone.
double Percentile(std::vector<int> values, double share) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const size_t rank = static_cast<size_t>(std::ceil(share * static_cast<double>(values.size())));
    return values[std::clamp<size_t>(rank, 1, values.size()) - 1];
}

double Median(std::vector<int> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    // An even count takes the mean of the middle two, and 2.0 keeps the half: 10 and 13 give 11.5.
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

}  // namespace

// The folder outlives the runtime, which is gone by the time PlayIn returns.
LevelRating::Game LevelRating::Play(const LevelGrid& grid, uint32_t seed, const std::string& exeDir) {
    const ScratchDir dir;
    return PlayIn(grid, seed, exeDir, dir.path);
}

std::vector<std::vector<LevelRating::Game>> LevelRating::PlayAll(const std::vector<LevelGrid>& levels,
                                                                 int games, const std::string& exeDir,
                                                                 int workers) {
    std::vector<std::vector<Game>> results(levels.size(),
                                           std::vector<Game>(static_cast<size_t>(std::max(0, games))));
    const size_t jobs = levels.size() * static_cast<size_t>(std::max(0, games));
    // Jobs are numbered level by level: with 3 games each, job 7 is level 2, game 1, played with
    // seed 2. Seeds thus repeat from level to level and do not depend on the number of workers.
    const auto job = [&](size_t k) -> Game& { return results[k / games][k % games]; };
    const auto play = [&](size_t k, const std::string& dir) {
        return PlayIn(levels[k / games], static_cast<uint32_t>(k % games + 1), exeDir, dir);
    };
    if (jobs == 0) return results;
    // Zero or less asks for one worker per core; hardware_concurrency may itself return 0 when the
    // count is unknown.
    if (workers <= 0) workers = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    workers = static_cast<int>(std::min<size_t>(static_cast<size_t>(workers), jobs));
#ifdef ZD_RATING_PROCESSES
    // The runtime is one per process, so each core gets a process; a game's result comes back
    // as its index, win and shots through the worker's pipe.
    if (workers > 1) {
        struct Worker {
            pid_t pid = -1;
            int fd = -1;
        };
        std::vector<Worker> pool;
        // Output still buffered at the fork would be copied into each child and printed again.
        std::fflush(nullptr);
        for (int w = 0; w < workers; ++w) {
            int fds[2];
            if (pipe(fds) != 0) break;
            const pid_t pid = fork();
            if (pid < 0) {
                close(fds[0]);
                close(fds[1]);
                break;
            }
            if (pid == 0) {
                close(fds[0]);
                const ScratchDir dir;
                // Workers take every workers-th job: of 8 jobs among 3 workers, worker 1 plays 1,
                // 4 and 7. The stride stays the same if fewer workers start, which leaves gaps for
                // the parent to fill.
                for (size_t k = static_cast<size_t>(w); k < jobs; k += static_cast<size_t>(workers)) {
                    const Game g = play(k, dir.path);
                    const int64_t record[3] = {static_cast<int64_t>(k), g.won ? 1 : 0, g.shots};
                    if (write(fds[1], record, sizeof record) != static_cast<ssize_t>(sizeof record)) break;
                }
                close(fds[1]);
                std::fflush(nullptr);
                _exit(0);
            }
            // The parent must give up its write end, or its read would never see the end of the
            // pipe.
            close(fds[1]);
            pool.push_back({pid, fds[0]});
        }
        std::vector<bool> done(jobs, false);
        // Pipes are drained one worker at a time. A later worker whose pipe fills up waits its
        // turn, and the index in each record puts the result in its place.
        for (Worker& worker : pool) {
            int64_t record[3];
            size_t have = 0;
            for (;;) {
                const ssize_t n =
                    read(worker.fd, reinterpret_cast<char*>(record) + have, sizeof record - have);
                if (n < 0 && errno == EINTR) continue;
                if (n <= 0) break;
                // A read may return part of a record: after 10 of its 24 bytes, the next read asks
                // for the other 14. A record cut off at the end of the pipe is dropped and its job
                // stays undone.
                have += static_cast<size_t>(n);
                if (have < sizeof record) continue;
                have = 0;
                if (record[0] < 0 || static_cast<size_t>(record[0]) >= jobs) continue;
                job(static_cast<size_t>(record[0])) = {record[1] != 0, static_cast<int>(record[2])};
                done[static_cast<size_t>(record[0])] = true;
            }
            close(worker.fd);
            int status = 0;
            // Collects the finished child so that no zombie remains, trying again when a signal
            // interrupts the wait.
            while (waitpid(worker.pid, &status, 0) < 0 && errno == EINTR) {
            }
        }
        // A worker that could not start or died: its games are played here.
        const ScratchDir dir;
        for (size_t k = 0; k < jobs; ++k)
            if (!done[k]) job(k) = play(k, dir.path);
        return results;
    }
#endif
    const ScratchDir dir;
    for (size_t k = 0; k < jobs; ++k) job(k) = play(k, dir.path);
    return results;
}

LevelRating::Figures LevelRating::Summarise(const std::vector<Game>& games) {
    Figures f;
    std::vector<int> won;
    for (const Game& g : games) {
        ++f.games;
        if (g.won) won.push_back(g.shots);
    }
    f.wins = static_cast<int>(won.size());
    f.winRate = f.games > 0 ? static_cast<double>(f.wins) / f.games : 0;
    f.medianShots = Median(won);
    f.p90Shots = Percentile(won, 0.9);
    if (f.wins > 0) f.difficulty = (f.medianShots + f.p90Shots) / 2 / f.winRate;
    return f;
}

// Gives each level the index of the hardest level before it if it is too easy beside that one,
// else -1. Were the share 0.5, difficulties 40, 15, 60, 25 would give -1, 0, -1, 2. Levels without
// Won() stay at -1 and are not compared against.
std::vector<int> LevelRating::OutOfOrder(const std::vector<Figures>& levels) {
    std::vector<int> out(levels.size(), -1);
    int hardest = -1;
    for (size_t n = 0; n < levels.size(); ++n) {
        if (!levels[n].Won()) continue;
        if (hardest >= 0 &&
            levels[n].difficulty < kOutOfOrderShare * levels[static_cast<size_t>(hardest)].difficulty)
            out[n] = hardest;
        // Updated after the comparison, so a level is measured only against earlier ones; on a tie
        // the earlier level stays.
        if (hardest < 0 || levels[n].difficulty > levels[static_cast<size_t>(hardest)].difficulty)
            hardest = static_cast<int>(n);
    }
    return out;
}

}  // namespace zd
