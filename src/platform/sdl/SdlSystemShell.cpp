/*
 * Hands web and store addresses to the system and gives access to the clipboard. OpenURL starts an
 * opening and queues it; the caller's answer comes from a later Poll, even when the address was
 * refused or the result was known at once, so Poll has to be called regularly. On a Linux desktop
 * Poll also watches the opener's process until it exits or its time runs out, and collects those
 * that outlive their answer.
 */
#include "platform/sdl/SdlSystemShell.h"

#include <SDL.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <chrono>
#include <string>
#include <utility>

#include "platform/Log.h"

#if defined(__linux__) && !defined(__ANDROID__) && !defined(__EMSCRIPTEN__)
#define ZD_SPAWN_OPENER 1
#include <spawn.h>
#include <sys/wait.h>

#include <cstring>

extern char** environ;
#endif

namespace zd {
namespace {

// Steady, so a change of the wall clock neither shortens nor stretches the wait in Poll.
double Now() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

SdlSystemShell::SdlSystemShell(std::string opener) : opener(std::move(opener)) {}

void SdlSystemShell::Answer(Opening& o, bool opened, const std::string& reason) {
    if (opened)
        Log::Info("Opened " + o.url);
    else
        Log::Error("Could not open " + o.url + ": " + reason);
    if (o.answer) o.answer(opened, reason);
}

bool SdlSystemShell::OpenURL(const std::string& url, OpenAnswer answer) {
    Opening o{url, std::move(answer), 0, false, "", Now()};
    if (!IsOpenableURL(url)) {
        // A refused address is queued too, with pid 0, so Poll answers it like the others; the
        // replaced text keeps the address itself out of the log.
        o.url = "an address that is not a web or store link";
        o.reason = "refused";
    } else {
#ifdef ZD_SPAWN_OPENER
        // argv needs writable strings, hence the copy. No shell is involved: the address stays one
        // argument whatever characters it holds.
        std::string program = opener;
        char* argv[] = {program.data(), o.url.data(), nullptr};
        pid_t pid = 0;
        if (const int error = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
            error != 0)
            o.reason = opener + " could not be started (" + std::strerror(error) + ")";
        else
            o.pid = static_cast<int>(pid);
#else
        o.opened = SDL_OpenURL(url.c_str()) == 0;
        if (!o.opened) o.reason = SDL_GetError();
#endif
    }
    const bool started = o.pid > 0 || o.opened;
    openings.push_back(std::move(o));
    return started;
}

void SdlSystemShell::Poll() {
#ifdef ZD_SPAWN_OPENER
    // waitpid gives 0 while a child runs; anything else means it is collected or gone. Otherwise
    // finished openers would stay as zombies.
    std::erase_if(unreaped, [](int pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
#endif
    if (openings.empty()) return;
    // An answer may open another address: work on what is here now.
    std::vector<Opening> now = std::move(openings);
    // Takes the openings that still wait and those an answer adds, for the next Poll.
    openings.clear();
    for (Opening& o : now) {
#ifdef ZD_SPAWN_OPENER
        if (o.pid > 0) {
            int status = 0;
            const pid_t done = waitpid(o.pid, &status, WNOHANG);
            // An opener started at 10.0 and still running at 12.5 is queued again; at 13.0 it
            // counts as opened.
            if (done == 0 && Now() - o.startedAt < kOpenerPatience) {
                openings.push_back(std::move(o));
                continue;
            }
            if (done == 0) {
                unreaped.push_back(o.pid);
                o.opened = true;  // a browser it started stays in front
            } else if (done < 0) {
                o.opened = true;  // reaped elsewhere: nothing says it failed
            } else if (WIFEXITED(status)) {
                o.opened = WEXITSTATUS(status) == 0;
                o.reason = opener + " could not open it with any program (exit status " +
                           std::to_string(WEXITSTATUS(status)) + ")";
            } else {
                o.reason = opener + " was stopped by a signal";
            }
        }
#endif
        Answer(o, o.opened, o.opened ? std::string() : o.reason);
    }
}

bool SdlSystemShell::SetClipboardText(const std::string& text) {
#ifdef __EMSCRIPTEN__
    // SDL keeps a page's clipboard to itself; the system's is the browser's asynchronous one.
    const bool copied = EM_ASM_INT(
                            {
                                if (!navigator.clipboard || !navigator.clipboard.writeText) return 0;
                                navigator.clipboard.writeText(UTF8ToString($0)).catch(function(e) {
                                    console.warn("clipboard: " + e);
                                });
                                return 1;
                            },
                            text.c_str()) != 0;
    // GetClipboardText reads SDL's clipboard, so the text has to be there too.
    SDL_SetClipboardText(text.c_str());
    if (!copied) Log::Error("Could not set the clipboard: the browser has none for this page");
    return copied;
#endif
    if (SDL_SetClipboardText(text.c_str()) != 0) {
        Log::Error(std::string("Could not set the clipboard: ") + SDL_GetError());
        return false;
    }
    return true;
}

std::string SdlSystemShell::GetClipboardText() const {
    char* text = SDL_GetClipboardText();
    std::string out = text ? text : "";
    SDL_free(text);
    return out;
}

}  // namespace zd
