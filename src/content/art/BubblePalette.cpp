/*
 * Looks up entries of the fixed colour table, by type index or by scanning for a level code.
 */
#include "content/art/BubblePalette.h"

#include <string>

#include "platform/Log.h"

namespace zd {

const BubbleColor& BubblePalette::Get(int type) {
    if (type < 0 || type >= kCount) {
        Log::Error("BubblePalette: there is no bubble colour " + std::to_string(type) + ".");
        return kGameOver;
    }
    return kColors[static_cast<size_t>(type)];
}

// Codes are compared in table order, so "G" gives 2.
int BubblePalette::TypeOfCode(std::string_view code) {
    for (int k = 0; k < kCount; ++k)
        if (kColors[static_cast<size_t>(k)].code == code) return k;
    return -1;
}

}  // namespace zd
