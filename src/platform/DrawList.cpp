/*
 * Compares two frames' command lists in a single forward walk with a bounded look-ahead,
 * collecting the indices of drawing commands without a partner. Both cursors rest on a drawing
 * command or at the end of their list.
 */
#include "platform/DrawList.h"

namespace zd {
namespace {
constexpr size_t kLookAhead = 24;

bool Draws(const DrawCommand& c) {
    return c.kind == DrawCommand::Kind::QUAD || c.kind == DrawCommand::Kind::TEXT;
}
}  // namespace

void DrawList::Diff(const DrawList& before, const DrawList& now, std::vector<uint32_t>& gone,
                    std::vector<uint32_t>& came) {
    gone.clear();
    came.clear();
    // Clip commands draw nothing themselves: each drawing command carries the clip it is under.
    auto skip = [](const DrawList& list, size_t i) {
        while (i < list.used && !Draws(list.commands[i])) ++i;
        return i;
    };
    size_t i = skip(before, 0), j = skip(now, 0);
    while (i < before.used && j < now.used) {
        if (before.commands[i] == now.commands[j]) {
            i = skip(before, i + 1);
            j = skip(now, j + 1);
            continue;
        }
        // The nearest resynchronisation: commands inserted into `now`, or removed from `before`.
        size_t ahead = 0;
        bool inserted = false, found = false;
        // Tries the smallest distance first, and an insertion before a removal at equal distance.
        // With before A B C and now A X B C, the cursors stop at B and X; k = 1 finds B in now, so
        // only index 1 goes into came.
        for (size_t k = 1; k <= kLookAhead && !found; ++k) {
            if (j + k < now.used && Draws(now.commands[j + k]) && now.commands[j + k] == before.commands[i])
                ahead = k, inserted = true, found = true;
            else if (i + k < before.used && Draws(before.commands[i + k]) &&
                     before.commands[i + k] == now.commands[j])
                ahead = k, inserted = false, found = true;
        }
        // No partner within reach: the pair counts as one command replaced by another, and both
        // sides are reported.
        if (!found) {
            gone.push_back(static_cast<uint32_t>(i));
            came.push_back(static_cast<uint32_t>(j));
            i = skip(before, i + 1);
            j = skip(now, j + 1);
        } else if (inserted) {
            for (size_t k = j; k < j + ahead; ++k)
                if (Draws(now.commands[k])) came.push_back(static_cast<uint32_t>(k));
            // Lands on the matching command, which is known to draw, so no skip is needed.
            j += ahead;
        } else {
            for (size_t k = i; k < i + ahead; ++k)
                if (Draws(before.commands[k])) gone.push_back(static_cast<uint32_t>(k));
            i += ahead;
        }
    }
    // At least one list is used up here; the rest of the other has no partner.
    for (; i < before.used; i = skip(before, i + 1)) gone.push_back(static_cast<uint32_t>(i));
    for (; j < now.used; j = skip(now, j + 1)) came.push_back(static_cast<uint32_t>(j));
}

}  // namespace zd
