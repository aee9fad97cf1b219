#include <array>
#include <cmath>
#include <utility>
#include <vector>

#include "content/audio/Instruments.h"
#include "content/audio/Scores.h"
#include "content/audio/Song.h"

namespace zd::audio {
namespace {
// Triad for the offbeat plucks over a bass root.
std::array<int, 3> GameChord(int root) {
    switch (root % 12) {
        case 0:
            return {60, 64, 67};  // C
        case 7:
            return {59, 62, 67};  // G
        case 9:
            return {60, 64, 69};  // Am
        case 5:
            return {60, 65, 69};  // F
        case 4:
            return {59, 64, 67};  // Em
        default:
            return {62, 65, 69};  // Dm
    }
}
}  // namespace

AudioClipPtr MakeGameMusic() {
    Song song(132.0, 16);
    // C major. First half C G Am F C G F G; second half F G Em Am Dm G F G.
    const std::array<int, 16> roots = {36, 43, 45, 41, 36, 43, 41, 43, 41, 43, 40, 45, 38, 43, 41, 43};
    int take = 0;
    for (int b = 0; b < 16; ++b) {
        const bool second = b >= 8;
        // Drums: soft kick on one and three, a clap on two and four, shaker eighths (sixteenths later).
        for (double k : {0.0, 2.0}) song.Play(song.At(b, k), band::Kick(), 0.55f, 0.0f, 0.05f);
        if (b % 4 == 3) song.Play(song.At(b, 3.5), band::Kick(), 0.35f, 0.0f, 0.05f);
        for (double c : {1.0, 3.0}) song.Play(song.At(b, c), band::Clap(take++), 0.3f, 0.05f, 0.35f);
        const int steps = second ? 16 : 8;
        for (int s = 0; s < steps; ++s) {
            const double at = 4.0 * s / steps;
            const double inBeat = at - std::floor(at);
            const float gain = inBeat == 0.5 ? 0.14f : (inBeat == 0.0 ? 0.09f : 0.06f);
            song.Play(song.At(b, at), band::Shaker(take++), gain, 0.35f, 0.2f);
        }
        // Bass: root, root, octave-skip and fifth, bouncing on the offbeats.
        const int r = roots[b];
        const std::array<std::pair<double, int>, 5> bass = {
            {{0.0, r}, {1.5, r}, {2.0, r}, {3.0, r + 7}, {3.5, r + 12}}};
        for (const auto& [at, midi] : bass)
            song.Play(song.At(b, at), band::PluckBass(static_cast<float>(midi), song.Beats(0.4)), 0.27f, 0.0f,
                      0.05f);
        // Chord plucks on the offbeats.
        for (double at : {0.5, 1.5, 2.5, 3.5})
            song.Play(song.At(b, at), band::Chord(GameChord(r), 0.12f), 0.07f, 0.4f, 0.35f);
        // The second half lifts with a soft pad.
        if (second)
            for (int m : GameChord(r))
                song.Play(song.At(b, 0), band::Pad(static_cast<float>(m - 12), song.Beats(4), 1200.0f), 0.08f,
                          -0.3f, 0.7f);
    }
    const std::vector<MelodyNote> melody = {
        {0, 0, 76},    {0, 0.5, 79},  {0, 1, 76},    {0, 1.5, 72}, {0, 2, 74},    {0, 3, 76},
        {1, 0, 74},    {1, 1, 71},    {1, 1.5, 67},  {1, 2, 71},   {1, 2.5, 74},  {1, 3, 79},
        {2, 0, 72},    {2, 0.5, 76},  {2, 1, 81},    {2, 2, 79},   {2, 2.5, 76},  {2, 3, 72},
        {3, 0, 69},    {3, 1, 72},    {3, 1.5, 77},  {3, 2, 76},   {3, 2.5, 74},  {3, 3, 72},
        {4, 0, 79},    {4, 0.5, 76},  {4, 1, 79},    {4, 1.5, 84}, {4, 2.5, 81},  {4, 3, 79},
        {5, 0, 74},    {5, 1, 79},    {5, 1.5, 77},  {5, 2, 74},   {5, 3, 71},    {6, 0, 72},
        {6, 0.5, 69},  {6, 1, 72},    {6, 2, 77},    {6, 2.5, 76}, {6, 3, 74},    {7, 0, 74},
        {7, 2, 67},    {7, 2.5, 71},  {7, 3, 71},    {7, 3.5, 74}, {8, 0, 81},    {8, 1.5, 79},
        {8, 2, 77},    {8, 3, 81},    {9, 0, 79},    {9, 1, 74},   {9, 1.5, 71},  {9, 2, 74},
        {9, 3, 79},    {10, 0, 76},   {10, 0.5, 79}, {10, 1, 83},  {10, 2, 79},   {10, 3, 76},
        {11, 0, 72},   {11, 1, 76},   {11, 1.5, 81}, {11, 2, 79},  {11, 2.5, 76}, {11, 3, 72},
        {12, 0, 74},   {12, 0.5, 77}, {12, 1, 81},   {12, 2, 77},  {12, 3, 74},   {13, 0, 71},
        {13, 1, 74},   {13, 1.5, 79}, {13, 2, 77},   {13, 3, 74},  {14, 0, 72},   {14, 0.5, 77},
        {14, 1, 81},   {14, 2, 84},   {14, 3, 81},   {15, 0, 79},  {15, 1.5, 77}, {15, 2, 74},
        {15, 2.5, 71}, {15, 3, 74},   {15, 3.5, 77},
    };
    for (const MelodyNote& n : melody) {
        const double at = song.At(n.bar, n.beat);
        song.Lead(at, band::Marimba(static_cast<float>(n.midi), 0.5f), 0.36f, -0.25f, 0.45f, 0.08f);
        if (n.bar >= 8)
            song.Lead(at, band::Bell(static_cast<float>(n.midi + 12), 0.8f), 0.06f, 0.3f, 0.8f, 0.14f);
    }
    return song.Finish("GameMusic", 0.75f, 0.25f, {0.8f, 0.45f, 0.6f}, -19.0f);
}

}  // namespace zd::audio
