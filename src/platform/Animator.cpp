/*
 * Adds clips under state names; a clip named differently is copied first, because shared clips are
 * const.
 */
#include "platform/Animator.h"

#include <memory>

namespace zd {

void Animator::AddState(std::string_view stateName, AnimationClipPtr c) {
    if (!c) return;
    if (c->name != stateName) {
        auto renamed = std::make_shared<AnimationClip>(*c);
        renamed->name = std::string(stateName);
        c = renamed;
    }
    AddClip(std::move(c));
}

}  // namespace zd
