#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zd {

// The game's log: one line of text per entry, information or error. By default lines go to
// stderr; the SDL backend routes them through SDL's log (and so to the phone's system log).
class Log {
  public:
    enum class Level { INFO, ERROR };
    using Sink = std::function<void(Level, std::string_view)>;

    static void Info(std::string_view line);
    static void Error(std::string_view line);

    // Replaces where lines go; an empty sink restores stderr.
    static void SetSink(Sink sink);

    // Collects lines for tests; while one is alive, lines also reach the previous sink
    // only if `passThrough` is set.
    class Capture {
      public:
        explicit Capture(bool passThrough = false);
        ~Capture();
        Capture(const Capture&) = delete;
        Capture& operator=(const Capture&) = delete;

        struct Line {
            Level level;
            std::string text;
        };
        const std::vector<Line>& Lines() const { return lines; }
        std::vector<std::string> Errors() const;
        std::vector<std::string> Infos() const;
        bool Contains(std::string_view fragment) const;
        void Clear() { lines.clear(); }

      private:
        std::vector<Line> lines;
        Sink previous;
        bool passThrough;
    };
};

// A mistake in how the game's own scenes and templates are put together: a template without a
// component or field its users need, a scene without a part a component looks for, a template or
// scene name the game does not have. Never for what a player's files, input or machine can cause.
// It is logged as an error and the game goes on as well as it can; then the handler runs: the
// test suites install one that fails the running test, and with no handler ZD_WIRING_FATAL=1
// in the environment aborts the game with the message.
void WiringError(std::string_view what);

using WiringHandler = std::function<void(std::string_view)>;
// Returns the handler it replaces; an empty one restores the game's own behaviour.
WiringHandler SetWiringHandler(WiringHandler handler);

}  // namespace zd
