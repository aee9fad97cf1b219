#pragma once
#include "platform/AudioClip.h"

namespace zd::audio {

// The music takes seconds to synthesize in a sanitized build, and every test process would make
// it again. When ZD_SOUND_CACHE_DIR names a folder, a clip is read from there if a file made by
// the same synthesis sources is present, and written there once made. Players never set it.
AudioClipPtr CachedClip(const char* name, AudioClipPtr (*make)());

}  // namespace zd::audio
