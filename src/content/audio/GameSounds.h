#pragma once
#include <vector>

#include "platform/AudioClip.h"

namespace zd {

class AudioManager;

// The game's music and interface sounds, synthesized in code (no audio files ship with the
// game). Every clip is 44.1 kHz stereo and identical to the bit on every run and machine with
// the same floating-point behaviour. A clip is built on first use and then shared.
//
// The two music clips are seamless loops: their last sample runs straight into their first,
// with the reverb and the ringing notes of the last bar already carried over the seam. Each
// begins a few milliseconds before its first downbeat, where the wave is nearly silent, so
// starting it from silence does not click either.
// One-shot sounds start and end in silence and peak well below full scale; the music sits
// a little quieter than the effects.
class GameSounds {
  public:
    struct Sound {
        const char* name;        // the clip's name, also its file name in the sound cache
        AudioClipPtr (*make)();  // a fresh copy, bypassing the cache
        bool music;              // a seamless loop; otherwise a one-shot effect
        // Where the audio manager's template puts it, for the effects it plays itself (the music
        // reaches it through MusicWarmup, the board's sounds through the board's own fields).
        AudioClipPtr AudioManager::*audioManagerField;
    };
    // Every clip: the music, then the effects in the order the start-up needs them (the menu's
    // first, then the game's).
    static const std::vector<Sound>& Table();
    // The shared clip of a table entry.
    static AudioClipPtr Clip(const Sound& sound);

    static AudioClipPtr MenuMusic();      // "MenuMusic": calm pads, marimba and bells, 24 s
    static AudioClipPtr GameMusic();      // "GameMusic": cheerful, with a light beat, about 29 s
    static AudioClipPtr ButtonSound();    // "Button": a soft wooden tick
    static AudioClipPtr SwooshSound();    // "Swoosh": a panel sliding in or out
    static AudioClipPtr ShotSound();      // "Shot": a bubble leaving the cannon
    static AudioClipPtr RowShiftSound();  // "RowShift": the board dropping a row
    static AudioClipPtr ErrorSound();     // "Error": two low soft notes
    static AudioClipPtr WinSound();       // "Win": a bright rising arpeggio
    static AudioClipPtr GameOverSound();  // "GameOver": a gentle falling phrase

    // Starts making the effects on a worker thread (once per process), so that the game's
    // start-up does other work meanwhile; a clip asked for before it is made waits for it.
    static void BeginMakingEffects();

    // The shared clips, in the table's order.
    static const std::vector<AudioClipPtr>& All();
    // A freshly synthesized set in the same order, bypassing the cache.
    static std::vector<AudioClipPtr> GenerateAll();
};

}  // namespace zd
