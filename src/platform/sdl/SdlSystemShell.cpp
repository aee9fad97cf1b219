/*
 * Hands addresses and clipboard text to SDL, logging failures and reporting them as false.
 */
#include "platform/sdl/SdlSystemShell.h"

#include <SDL.h>

#include "platform/Log.h"

namespace zd {

bool SdlSystemShell::OpenURL(const std::string& url) {
    // Checked before SDL sees the address, so a refused one reaches no other program.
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
    if (SDL_SetClipboardText(text.c_str()) != 0) {
        Log::Error(std::string("Could not set the clipboard: ") + SDL_GetError());
        return false;
    }
    return true;
}

// SDL allocates the returned text, so it is copied and then released with SDL_free; a null result
// becomes an empty string.
std::string SdlSystemShell::GetClipboardText() const {
    char* text = SDL_GetClipboardText();
    std::string out = text ? text : "";
    SDL_free(text);
    return out;
}

}  // namespace zd
