#pragma once
#include <vector>

#include "platform/AudioClip.h"

namespace zd {

// The game's music and interface sounds, synthesized in code (no audio files ship with the
// game). Every clip is 44.1 kHz stereo and identical to the bit on every run and machine with
// the same floating-point behaviour. The getters build a clip on first use and then share it.
//
// The two music clips are seamless loops: their last sample runs straight into their first,
// with the reverb and the ringing notes of the last bar already carried over the seam. Each
// begins a few milliseconds before its first downbeat, where the wave is nearly silent, so
// starting it from silence does not click either.
// One-shot sounds start and end in silence and peak well below full scale; the music sits
// a little quieter than the effects.
class GameSounds {
  public:
    static AudioClipPtr MenuMusic();      // "MenuMusic": calm pads, marimba and bells, 24 s
    static AudioClipPtr GameMusic();      // "GameMusic": cheerful, with a light beat, about 29 s
    static AudioClipPtr ButtonSound();    // "Button": a soft wooden tick
    static AudioClipPtr SwooshSound();    // "Swoosh": a panel sliding in or out
    static AudioClipPtr WinSound();       // "Win": a bright rising arpeggio
    static AudioClipPtr GameOverSound();  // "GameOver": a gentle falling phrase
    static AudioClipPtr ErrorSound();     // "Error": two low soft notes
    static AudioClipPtr ShotSound();      // "Shot": a bubble leaving the cannon
    static AudioClipPtr RowShiftSound();  // "RowShift": the board dropping a row

    // Starts making the interface sounds on a worker thread (once per process), so that the
    // game's start-up does other work meanwhile; a getter asked before its clip is made waits
    // for it.
    static void BeginMakingEffects();

    // The cached clips, in the order above.
    static const std::vector<AudioClipPtr>& All();
    // A freshly synthesized set in the same order, bypassing the cache.
    static std::vector<AudioClipPtr> GenerateAll();
};

}  // namespace zd
