#pragma once
#include "platform/AudioClip.h"

namespace zd::audio {

// The interface's one-shot sounds, each made afresh on every call.
AudioClipPtr MakeButtonSound();
AudioClipPtr MakeSwooshSound();
AudioClipPtr MakeWinSound();
AudioClipPtr MakeGameOverSound();
AudioClipPtr MakeErrorSound();
AudioClipPtr MakeShotSound();
AudioClipPtr MakeRowShiftSound();

}  // namespace zd::audio
