/*
 * Passes file changes on to the page's flush function and fetches its storage problem as a string,
 * doing nothing where the page defines no such function.
 */
#include "platform/sdl/WebStorage.h"

#include <emscripten.h>

#include <cstdlib>

#include "platform/AtomicFile.h"

namespace zd {

void WebStorage::Watch() {
    AtomicFile::SetOnChanged(&WebStorage::Flush);
}

void WebStorage::Flush() {
    // The file system and IndexedDB belong to the page's own thread.
    MAIN_THREAD_ASYNC_EM_ASM({
        if (Module.zdFlush) Module.zdFlush();
    });
}

std::string WebStorage::TakeNotice() {
    char* text = reinterpret_cast<char*>(EM_ASM_INT({
        var problem = Module.zdTakeStorageProblem ? Module.zdTakeStorageProblem() : "";
        return problem ? allocateUTF8(problem) : 0;
    }));
    // Null means no problem; other text was allocated by allocateUTF8 and is freed here once
    // copied.
    if (!text) return {};
    std::string notice = text;
    free(text);
    return notice;
}

}  // namespace zd
