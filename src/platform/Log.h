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

}  // namespace zd
