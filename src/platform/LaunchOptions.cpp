/*
 * Turns the argument list into a LaunchOptions in one left-to-right pass, then checks combinations
 * of options once all of them are known. Each turn of the loop splits off a value given after '=',
 * matches the option's name and reads its value through small lambdas that share the loop index,
 * the name and the inline value. Taking a value from the next argument moves the index, so the
 * loop does not meet it again as an option. The first failure fills the error text and ends the
 * parse with no result.
 */
#include "platform/LaunchOptions.h"

#include <charconv>
#include <limits>

namespace zd {
namespace {
// Accepts the text only when the whole of it is one number of type T that is at least min. "12px"
// stops at the 'p' before the end, an empty text has no digits, and a number too large for T comes
// back as an error code, so all three fail. std::from_chars takes no leading space or plus sign,
// nor a minus for an unsigned T. On failure out keeps its old value.
template <class T>
bool ParseNumber(const std::string& text, T min, T& out) {
    T value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < min) return false;
    out = value;
    return true;
}

// What the command line holds as an option rather than a value. A value that begins with
// "--" is given after '=' ("--data-dir=--odd").
bool LooksLikeOption(const std::string& arg) {
    // An argument with a single dash other than -h, such as -5, still passes as a value and is
    // left to the option's own check: --frames -5 then fails on its minimum of 1.
    return arg.starts_with("--") || arg == "-h";
}
}  // namespace

// The first element is parsed as an option too, so args must come without the program's name. A
// single-valued option given twice keeps its last value.
std::optional<LaunchOptions> LaunchOptions::Parse(const std::vector<std::string>& args, std::string& error) {
    LaunchOptions o;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::optional<std::string> inlineValue;
        // Only the first '=' splits, so --data-dir=a=b gives the value a=b, and --font= gives an
        // empty value, which is not the same as none. The value has to be copied out before the
        // name is cut.
        if (size_t eq = name.find('='); name.starts_with("--") && eq != std::string::npos) {
            inlineValue = name.substr(eq + 1);
            name.resize(eq);
        }
        // For options that are simply on or off: --headless=no is refused rather than silently
        // switching the option on.
        auto flag = [&](bool& field) {
            if (inlineValue) {
                error = "option " + name + " takes no value";
                return false;
            }
            field = true;
            return true;
        };
        // An inline value leaves i alone; otherwise the next argument is consumed by moving i onto
        // it. With --frames at index 0 and 3 at index 1, i becomes 1 and the loop goes on at 2.
        auto value = [&](std::string& out) {
            if (inlineValue) {
                out = *inlineValue;
            } else if (i + 1 < args.size() && !LooksLikeOption(args[i + 1])) {
                out = args[++i];
            } else {
                error = "option " + name + " needs a value" +
                        (i + 1 < args.size() ? ", not the option '" + args[i + 1] + "'" : std::string());
                return false;
            }
            return true;
        };
        auto named = [&](std::string& out, const char* what) {
            if (!value(out)) return false;
            if (!out.empty()) return true;
            error = "option " + name + " needs " + what + ", not an empty name";
            return false;
        };
        // Parses into a local of the field's own type, so the field changes only on success. The
        // minimum is cast to that same type because ParseNumber deduces a single T from both.
        auto number = [&](auto& field, auto min, const char* what) {
            std::string text;
            if (!value(text)) return false;
            std::remove_reference_t<decltype(field)> parsed{};
            if (!ParseNumber(text, static_cast<decltype(parsed)>(min), parsed)) {
                error = "option " + name + " needs " + what + ", not '" + text + "'";
                return false;
            }
            field = parsed;
            return true;
        };

        bool ok = false;
        if (name == "--help" || name == "-h") {
            ok = flag(o.help);
        } else if (name == "--headless") {
            ok = flag(o.headless);
        } else if (name == "--scene") {
            ok = named(o.scene, "a scene name");
        } else if (name == "--dev-scenes") {
            ok = flag(o.devScenes);
        } else if (name == "--frames") {
            ok = number(o.frames, 1, "a number of frames (1 or more)");
        } else if (name == "--screenshot") {
            ok = value(o.screenshot);
        } else if (name == "--data-dir") {
            // An empty folder name would otherwise mean "not given" and put the data in the
            // player's real folder.
            ok = named(o.dataDir, "a folder");
        } else if (name == "--width") {
            ok = number(o.width, 16, "a width in pixels (16 or more)");
            // Needs no look at ok: a bad number discards the whole result after the chain.
            o.sizeGiven = true;
        } else if (name == "--height") {
            ok = number(o.height, 16, "a height in pixels (16 or more)");
            o.sizeGiven = true;
        } else if (name == "--font") {
            ok = value(o.font);
        } else if (name == "--level") {
            ok = number(o.level, 1, "a level number from 1");
        } else if (name == "--check-levels") {
            // Every following argument up to the next option is a file to check (empty ones name
            // nothing); the option may be given again for more.
            o.checkLevels = ok = true;
            // A file after '=' joins the ones that follow it: --check-levels=a.png b.png collects
            // both. Giving no file is accepted and leaves the list as it was.
            if (inlineValue && !inlineValue->empty()) o.checkLevelsFiles.push_back(*inlineValue);
            while (i + 1 < args.size() && !args[i + 1].starts_with("--"))
                if (const std::string& file = args[++i]; !file.empty()) o.checkLevelsFiles.push_back(file);
        } else if (name == "--ads") {
            std::string text;
            ok = value(text);
            // Without a value the error is already written, and testing the empty text would
            // replace it with a misleading one.
            if (ok) {
                if (text == "off")
                    o.ads = Ads::OFF;
                else if (text == "test")
                    o.ads = Ads::TEST;
                else if (text == "fail")
                    o.ads = Ads::FAIL;
                else if (text == "slow")
                    o.ads = Ads::SLOW;
                else {
                    error = "option --ads needs off, test, fail or slow, not '" + text + "'";
                    ok = false;
                }
            }
        } else if (name == "--dump-state") {
            ok = named(o.dumpState, "a file name");
        } else if (name == "--export-level") {
            ok = number(o.exportLevel, 1, "a level number from 1");
            inlineValue.reset();  // the file is always the next argument
            // Reading the level has left i on the argument that held it, so the file is at i + 1:
            // for --export-level 5 out.png, i goes from 0 to 1 here and to 2 when the file is
            // taken. The bound is tested first, as the later tests read args[i + 1].
            if (ok && (i + 1 >= args.size() || args[i + 1].empty() || LooksLikeOption(args[i + 1]))) {
                error = "option --export-level needs a level number and a PNG file";
                ok = false;
            }
            if (ok) o.exportLevelFile = args[++i];
        } else if (name == "--level-report" || name == "--import-levels") {
            // As --check-levels: the files follow, up to the next option.
            const bool report = name == "--level-report";
            // A reference into o, so the loop below fills the chosen list in the result itself.
            std::vector<std::string>& files = report ? o.levelReportFiles : o.importLevelsFiles;
            (report ? o.levelReport : o.importLevels) = ok = true;
            if (inlineValue && !inlineValue->empty()) files.push_back(*inlineValue);
            while (i + 1 < args.size() && !args[i + 1].starts_with("--"))
                if (const std::string& file = args[++i]; !file.empty()) files.push_back(file);
        } else if (name == "--games") {
            ok = number(o.games, 1, "a number of games (1 or more)");
        } else if (name == "--report-picture") {
            ok = value(o.reportPicture);
        } else if (name == "--catalogue") {
            ok = value(o.catalogue);
        } else if (name == "--autoplay") {
            ok = number(o.autoplay, 1, "a number of shots (1 or more)");
        } else if (name == "--stats") {
            ok = flag(o.stats);
        } else if (name == "--full-redraw") {
            ok = flag(o.fullRedraw);
        } else if (name == "--seed") {
            // Read through a plain integer because the field is optional: an absent seed stays
            // distinct from a given seed of 0.
            uint32_t seed = 0;
            ok = number(seed, 0u, "a seed from 0 to 4294967295");
            if (ok) o.seed = seed;
        } else {
            // Shows the argument as typed, with any '=' part that was cut from name; ok is still
            // false from its start value.
            error = "unknown option '" + args[i] + "'";
        }
        if (!ok) return std::nullopt;
    }
    // The combinations are checked only now because the options may come in any order. An empty
    // --catalogue= counts as not given.
    if (o.importLevels && (o.catalogue.empty() || o.importLevelsFiles.empty())) {
        error = "--import-levels needs level pictures and --catalogue FILE";
        return std::nullopt;
    }
    if (!o.screenshot.empty() && !o.headless) {
        error = "--screenshot needs --headless";
        return std::nullopt;
    }
    // A level above 0 means --export-level was given, since its number must be at least 1.
    if (o.checkLevels && o.exportLevel > 0) {
        error = "--check-levels and --export-level do not go together: give one at a time";
        return std::nullopt;
    }
    return o;
}

// The defaults shown, such as 576, 1024 and 20 games, are typed into the text and repeat the
// initial values in LaunchOptions, so a change on one side needs the same change on the other.
std::string LaunchOptions::Usage(const std::string& program) {
    return "Usage: " + program +
           " [options]\n"
           "\n"
           "Options:\n"
           "  --help               show this text and exit\n"
           "  --scene NAME         start in this scene (default: MainMenu, or the first scene)\n"
           "  --dev-scenes         also offer the developer scenes (naming one in --scene does too)\n"
           "  --headless           run offscreen, without a display or sound\n"
           "  --frames N           run N frames, then quit (with --headless: default 60)\n"
           "  --screenshot FILE    with --headless: write the last frame to FILE as PNG\n"
           "  --data-dir DIR       keep preferences and saves in DIR (also $ZD_DATA_DIR)\n"
           "  --width W            window width (default 576, made smaller to fit the screen;\n"
           "                       without --width and --height the window opens at the\n"
           "                       size it was left at)\n"
           "  --height H           window height (default 1024, likewise)\n"
           "  --font PATH          TrueType font for all text (also $ZD_FONT)\n"
           "  --seed N             seed the random numbers, to replay a game\n"
           "  --stats              show the frame time on screen; print frame timings when quitting\n"
           "  --full-redraw        draw every frame whole, not only where it changed\n"
           "  --level N            start puzzle level N (the LevelBased scene, which it implies)\n"
           "  --ads MODE           advertisements: off (default), test (the game's own test\n"
           "                       ads), fail (test ads that never load), slow (very slow)\n"
           "  --dump-state FILE    when quitting, write the running scene's state to FILE (JSON)\n"
           "  --autoplay N         with --scene LevelBased or Survival: a bot plays N shots,\n"
           "                       starting the game again when it ends, then the game quits\n"
           "  --check-levels [FILE...] check level catalogues or PNG level pictures (default:\n"
           "                       the shipped catalogue), print one line per problem (the\n"
           "                       first 300 of a file, then how many more) and exit with 1\n"
           "                       when there is any\n"
           "  --export-level N FILE.png  write catalogue level N as a PNG level picture\n"
           "  --level-report [FILE...] the bot plays each level (default: the shipped catalogue)\n"
           "                       --games times on every core and prints how hard each is\n"
           "  --games K            with --level-report: games per level (default 20)\n"
           "  --report-picture FILE.png  with --level-report: draw the difficulty curve\n"
           "  --import-levels FILE.png... --catalogue FILE  write level pictures (N.png is\n"
           "                       level N) into the numbered lines of a catalogue text\n"
           "\n"
           "A value that begins with \"--\" is given after '=', as in --data-dir=--odd.\n";
}

}  // namespace zd
