#pragma once
#include "platform/AudioClip.h"

namespace zd::audio {

// The two music loops, each made afresh on every call.
AudioClipPtr MakeMenuMusic();
AudioClipPtr MakeGameMusic();

}  // namespace zd::audio
