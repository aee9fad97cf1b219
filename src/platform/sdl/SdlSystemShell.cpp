#include "platform/sdl/SdlSystemShell.h"

#include <SDL.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "platform/Log.h"

namespace zd {

bool SdlSystemShell::OpenURL(const std::string& url) {
    if (!IsOpenableURL(url)) {
        Log::Error("Refused to open an address that is not a web or store link.");
        return false;
    }
    if (SDL_OpenURL(url.c_str()) != 0) {
        Log::Error(std::string("Could not open ") + url + ": " + SDL_GetError());
        return false;
    }
    Log::Info("Opened " + url);
    return true;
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
