#pragma once
#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

#include "content/audio/Instruments.h"
#include "platform/AudioClip.h"

namespace zd::audio {

struct MelodyNote {
    int bar;
    float beat;
    int midi;
};

// A looping piece. Its notes are first only written down; Finish then renders and mixes the
// whole piece a block at a time, with its echo and reverb, twice: once to measure it (its
// level, its offset, the quiet frame the loop starts at) and once to master it straight into
// the finished 16-bit loop. So the clip itself is the only buffer as long as the piece (with
// the loop's first seconds in float, where the tail folds back), and a note is held in full
// only while it is kept for its next time.
class Song {
  public:
    Song(double bpm, int bars);
    ~Song();
    double At(int bar, double beatInBar) const { return (bar * 4 + beatInBar) * beat; }
    float Beats(double beats) const { return static_cast<float>(beats * beat); }

    // Mixes a note in from `at` seconds at `gain`, `pan` and reverb send `wet`.
    void Play(double at, NoteRecipe note, float gain, float pan, float wet) {
        Schedule(at, std::move(note), gain, pan, wet, false, 0.0f);
    }
    // A melody note: mixed like any other and also sent to the echo.
    void Lead(double at, NoteRecipe note, float gain, float pan, float wet, float echoSend) {
        Schedule(at, std::move(note), gain, pan, wet, true, gain * echoSend);
    }

    AudioClipPtr Finish(const char* name, float echoDelayBeats, float echoFeedback,
                        const S::ReverbSettings& reverb, float rmsDb);

    double beat;
    size_t loopFrames;
    size_t frames;  // the loop and the tail that is folded back over its start

  private:
    // About a tenth of a second: long enough that walking the notes once a block costs
    // nothing, short enough that the buffers stay small.
    static constexpr size_t BLOCK = 4096;
    static_assert(BLOCK % 2 == 0, "notes are rendered in pieces of this length");
    // A note that sounds again is kept whole until then while the kept notes fit in this;
    // those wanted again soonest stay. The others are rendered anew each time they sound.
    static constexpr size_t KEEP_BYTES = size_t{1} << 20;
    static constexpr size_t NEVER = SIZE_MAX;

    struct Part;
    struct Event;

    void Schedule(double at, NoteRecipe note, float gain, float pan, float wet, bool echoes, float echo);
    // The onset of the part's next event that has not begun (NEVER once all have).
    size_t WantedNext(Part& part);
    void Release(Part& part);
    // Lets go of kept notes, those wanted furthest ahead first, until `bytes` more fit; only
    // notes wanted later than `wantedAt` may go, and none does if that would not be enough.
    bool MakeRoom(size_t bytes, size_t wantedAt);
    void Begin(Event& e);
    // Renders the next piece of an event's own note.
    static void Advance(Event& e);
    void Stop(Event& e);
    // Mixes the whole piece from its start, a block at a time: `take(first, stereo, n)` gets
    // `n` frames from frame `first` on, the tail past the loop included.
    template <class Take>
    void Mix(S::Echo echo, S::Reverb reverb, Take take);
    // Puts every note back to not yet begun, for another pass.
    void Rewind();

    std::map<NoteKey, size_t> partIds;
    std::vector<Part> parts;
    std::vector<Event> events;
    size_t keptBytes = 0;
};

}  // namespace zd::audio
