/*
 * Writes down the menu loop note by note and has it rendered into a stereo clip. Pads, bass and
 * plucks are laid bar by bar from shared chord tables, then a marimba melody and bell replies go
 * on top with echo. Nothing sounds until Finish mixes the schedule, so every note must be placed
 * before it.
 */
#include <array>
#include <vector>

#include "content/audio/Instruments.h"
#include "content/audio/Scores.h"
#include "content/audio/Song.h"

namespace zd::audio {

AudioClipPtr MakeMenuMusic() {
    // A beat lasts 60 / 80 = 0.75 s, so 8 bars of four beats loop after 24 s.
    Song song(80.0, 8);
    // F major, one chord a bar: Fmaj7, Dm7, Bb(add9), C(add9), Fmaj7, Am7, Bb(add9), C(add9).
    const std::array<std::array<int, 4>, 8> pads = {{{53, 57, 60, 64},
                                                     {50, 57, 60, 65},
                                                     {50, 53, 58, 60},
                                                     {52, 55, 60, 62},
                                                     {53, 57, 60, 64},
                                                     {52, 55, 57, 60},
                                                     {50, 53, 58, 60},
                                                     {52, 55, 60, 62}}};
    const std::array<int, 8> roots = {41, 38, 34, 36, 41, 45, 34, 36};
    // A quiet harp arpeggio an octave above the pad, swaying left and right.
    const std::array<int, 8> arpeggio = {0, 1, 2, 3, 2, 1, 3, 2};
    for (int b = 0; b < 8; ++b) {
        for (int k = 0; k < 4; ++k)
            song.Play(song.At(b, 0), band::Pad(static_cast<float>(pads[b][k]), song.Beats(4), 1500.0f), 0.09f,
                      -0.5f + 0.33f * k, 0.8f);
        const float root = static_cast<float>(roots[b]);
        song.Play(song.At(b, 0), band::SoftBass(root, song.Beats(2.6)), 0.17f, 0.0f, 0.1f);
        song.Play(song.At(b, 3), band::SoftBass(root + 7, song.Beats(0.7)), 0.1f, 0.0f, 0.1f);
        // Eighth notes: bar 0 plays 65, 69, 72, 76, 72, 69, 76, 72, louder and to the left on the
        // beat.
        for (int e = 0; e < 8; ++e)
            song.Play(song.At(b, 0.5 * e), band::Pluck(static_cast<float>(pads[b][arpeggio[e]] + 12), 0.3f),
                      e % 2 == 0 ? 0.1f : 0.07f, e % 2 == 0 ? -0.45f : 0.45f, 0.6f);
    }
    const std::vector<MelodyNote> melody = {
        {0, 0, 72}, {0, 1, 69}, {0, 1.5, 72}, {0, 2, 77}, {1, 0.5, 76}, {1, 1, 74}, {1, 2, 69},
        {1, 3, 72}, {2, 0, 74}, {2, 1, 77},   {2, 2, 74}, {2, 2.5, 72}, {2, 3, 70}, {3, 0, 72},
        {3, 1, 67}, {3, 2, 76}, {3, 3, 74},   {4, 0, 77}, {4, 0.5, 76}, {4, 1, 72}, {4, 2, 81},
        {5, 0, 79}, {5, 1, 76}, {5, 2, 72},   {5, 3, 76}, {6, 0, 77},   {6, 1, 74}, {6, 1.5, 72},
        {6, 2, 74}, {6, 3, 77}, {7, 0, 76},   {7, 1, 74}, {7, 2, 72},   {7, 3, 67},
    };
    for (const MelodyNote& n : melody)
        song.Lead(song.At(n.bar, n.beat), band::Marimba(static_cast<float>(n.midi), 0.7f), 0.32f, -0.15f,
                  0.7f, 0.21f);
    // Bell answers at the end of each half.
    for (int b : {3, 7}) {
        // In bar 7 this starts at 30.5 * 0.75 = 22.875 s and rings past 24 s, so its end is folded
        // over the loop's start.
        song.Lead(song.At(b, 2.5), band::Bell(84, 1.3f), 0.14f, 0.3f, 1.0f, 0.3f);
        song.Lead(song.At(b, 3.0), band::Bell(b == 3 ? 79 : 81, 1.3f), 0.12f, 0.3f, 1.0f, 0.3f);
    }
    // The echo delay is in beats: 0.75 * 0.75 s = 0.5625 s.
    return song.Finish("MenuMusic", 0.75f, 0.35f, {0.86f, 0.5f, 0.9f}, -21.0f);
}

}  // namespace zd::audio
