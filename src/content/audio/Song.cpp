#include "content/audio/Song.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <utility>

namespace zd::audio {
namespace {
// Long enough for the reverb and echoes to die away below hearing before they are folded
// back over the loop seam.
constexpr double LOOP_TAIL_SECONDS = 3.5;
}  // namespace

class Song::Pieces {
  public:
    static constexpr size_t PIECE = 64 * BLOCK;  // samples
    explicit Pieces(size_t samples) : size(samples) {
        for (size_t at = 0; at < samples; at += PIECE)
            pieces.emplace_back(std::min(PIECE, samples - at), 0.0f);
    }
    size_t Size() const { return size; }
    float& operator[](size_t i) { return pieces[i / PIECE][i % PIECE]; }
    float operator[](size_t i) const { return pieces[i / PIECE][i % PIECE]; }

    void RemoveMean() {
        double left = 0.0, right = 0.0;
        for (const auto& p : pieces) S::AddChannelSums(p, left, right);
        const double frames = static_cast<double>(std::max<size_t>(1, size / 2));
        for (auto& p : pieces)
            S::SubtractChannelMeans(p, static_cast<float>(left / frames), static_cast<float>(right / frames));
    }
    float Rms() const {
        double sum = 0.0;
        for (const auto& p : pieces) sum += S::SumOfSquares(p);
        return size == 0 ? 0.0f : static_cast<float>(std::sqrt(sum / static_cast<double>(size)));
    }
    // Masters the mix into `clip`, starting the loop at its quietest frame within the last
    // `searchSeconds` (or the first), and lets go of each piece once it is written.
    void MasterInto(std::vector<int16_t>& clip, float gain, float knee, float ceiling, float searchSeconds) {
        const size_t frames = size / 2;
        clip.clear();
        if (frames == 0) return;
        const size_t best = S::QuietestLoopStart(*this, frames, searchSeconds);
        clip.reserve(2 * frames);
        auto put = [&](size_t from, size_t to) {
            for (size_t i = from; i < to; ++i)
                clip.push_back(AudioClip::ToPcm(S::SoftClip((*this)[i] * gain, knee, ceiling)));
        };
        // From the loop's start to the end, then from the top: each piece is let go once
        // no part of it remains to be written.
        auto release = [&](size_t k) { std::vector<float>().swap(pieces[k]); };
        const size_t split = 2 * best, keep = split / PIECE;
        const bool keepNeeded = split > keep * PIECE;
        for (size_t k = keep; k < pieces.size(); ++k) {
            put(std::max(k * PIECE, split), std::min((k + 1) * PIECE, size));
            if (k != keep || !keepNeeded) release(k);
        }
        for (size_t k = 0; k * PIECE < split; ++k) {
            put(k * PIECE, std::min((k + 1) * PIECE, split));
            release(k);
        }
    }

  private:
    size_t size;
    std::vector<std::vector<float>> pieces;
};

// One distinct note of the piece.
struct Song::Part {
    std::function<NotePtr()> start;
    size_t frames = 0;
    std::vector<size_t> uses;  // its events, by onset
    size_t pending = 0;        // uses before this one have all begun
    std::vector<float> whole;  // the waveform, while kept
    bool kept = false;
    int playing = 0;  // events mixing from `whole` now
};
struct Song::Event {
    size_t part;
    size_t begin;  // the first frame it sounds on
    size_t skip;   // frames of the note cut off because it began before the piece
    size_t end;    // one past the last frame it sounds on
    float left, right, send, echo;
    bool echoes;
    bool begun = false, over = false;
    // While it sounds: the note's frames [srcStart, srcEnd) at `src`, either its part's
    // whole waveform or the latest piece of its own rendering.
    const float* src = nullptr;
    size_t srcStart = 0, srcEnd = 0;
    NotePtr note;
    std::vector<float> piece;
};

Song::Song(double bpm, int bars)
    : beat(60.0 / bpm),
      loopFrames(FramesFor(bars * 4 * beat)),
      frames(loopFrames + FramesFor(LOOP_TAIL_SECONDS)) {}

Song::~Song() = default;

AudioClipPtr Song::Finish(const char* name, float echoDelayBeats, float echoFeedback,
                          const S::ReverbSettings& reverb, float rmsDb) {
    Pieces out =
        Mix(S::Echo(static_cast<float>(echoDelayBeats * beat), echoFeedback, 1.0f), S::Reverb(reverb));
    out.RemoveMean();
    const float gain = S::DbToGain(rmsDb) / std::max(out.Rms(), 1e-6f);
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->sampleRate = S::SAMPLE_RATE;
    clip->channels = 2;
    out.MasterInto(clip->samples, gain, 0.6f, 0.85f, 0.02f);
    return clip;
}

void Song::Schedule(double at, NoteRecipe note, float gain, float pan, float wet, bool echoes, float echo) {
    const double first = std::round(at * RATE);
    if (first >= static_cast<double>(frames)) return;
    const auto [known, added] = partIds.emplace(note.key, parts.size());
    if (added) {
        Part& part = parts.emplace_back();
        part.frames = note.start()->Frames();
        part.start = std::move(note.start);
    }
    Part& part = parts[known->second];
    const S::Pan p = S::PanGains(pan);
    // A note that began before the piece is heard from where the piece begins, but only
    // ever echoes from its onset.
    Event& e = events.emplace_back();
    e.part = known->second;
    e.begin = first < 0.0 ? 0 : static_cast<size_t>(first);
    e.skip = first < 0.0 ? static_cast<size_t>(-first) : 0;
    e.end = e.skip >= part.frames ? e.begin : e.begin + std::min(part.frames - e.skip, frames - e.begin);
    e.left = gain * p.left;
    e.right = gain * p.right;
    e.send = gain * wet;
    e.echo = echo;
    e.echoes = echoes && first >= 0.0;
    part.uses.push_back(events.size() - 1);
}

size_t Song::WantedNext(Part& part) {
    while (part.pending < part.uses.size() && events[part.uses[part.pending]].begun) ++part.pending;
    return part.pending < part.uses.size() ? events[part.uses[part.pending]].begin : NEVER;
}

void Song::Release(Part& part) {
    keptBytes -= part.whole.size() * sizeof(float);
    std::vector<float>().swap(part.whole);
    part.kept = false;
}

bool Song::MakeRoom(size_t bytes, size_t wantedAt) {
    auto mayGo = [&](Part& part) { return part.kept && part.playing == 0 && WantedNext(part) > wantedAt; };
    size_t freeable = 0;
    for (Part& part : parts)
        if (mayGo(part)) freeable += part.whole.size() * sizeof(float);
    if (keptBytes + bytes > KEEP_BYTES + freeable) return false;
    while (keptBytes + bytes > KEEP_BYTES) {
        Part* furthest = nullptr;
        for (Part& part : parts)
            if (mayGo(part) && (!furthest || WantedNext(part) > WantedNext(*furthest))) furthest = &part;
        Release(*furthest);
    }
    return true;
}

void Song::Begin(Event& e) {
    Part& part = parts[e.part];
    e.begun = true;
    const size_t again = WantedNext(part);
    if (!part.kept && again != NEVER && MakeRoom(part.frames * sizeof(float), again)) {
        part.whole = RenderWhole(part.start);
        part.kept = true;
        keptBytes += part.whole.size() * sizeof(float);
    }
    if (part.kept) {
        ++part.playing;
        e.src = part.whole.data();
        e.srcEnd = part.frames;
    } else {
        e.note = part.start();
    }
}

void Song::Advance(Event& e) {
    e.srcStart = e.srcEnd;
    e.srcEnd = std::min(e.srcStart + BLOCK, e.note->Frames());
    e.piece.resize(e.srcEnd - e.srcStart);
    e.note->Next(e.piece.data(), e.piece.size());
    e.src = e.piece.data();
}

void Song::Stop(Event& e) {
    e.over = true;
    if (e.note) {
        e.note.reset();
        std::vector<float>().swap(e.piece);
        return;
    }
    Part& part = parts[e.part];
    if (--part.playing == 0 && WantedNext(part) == NEVER) Release(part);
}

Song::Pieces Song::Mix(S::Echo echo, S::Reverb reverb) {
    for (Part& part : parts)
        std::stable_sort(part.uses.begin(), part.uses.end(),
                         [&](size_t a, size_t b) { return events[a].begin < events[b].begin; });
    Pieces out(2 * loopFrames);
    std::vector<float> dry(2 * BLOCK), send(BLOCK), echoSend(BLOCK);
    for (size_t b0 = 0; b0 < frames; b0 += BLOCK) {
        const size_t n = std::min(BLOCK, frames - b0), b1 = b0 + n;
        std::fill(dry.begin(), dry.end(), 0.0f);
        std::fill(send.begin(), send.end(), 0.0f);
        std::fill(echoSend.begin(), echoSend.end(), 0.0f);
        // In the order the notes were written down, so that every sample sums the same way
        // whatever the block size.
        for (Event& e : events) {
            if (e.over || e.begin >= b1) continue;
            if (!e.begun) Begin(e);
            for (size_t from = std::max(e.begin, b0), to = std::min(e.end, b1); from < to;) {
                const size_t at = e.skip + (from - e.begin);  // in the note
                while (at >= e.srcEnd) Advance(e);
                const size_t count = std::min(to - from, e.srcEnd - at);
                const float* in = e.src + (at - e.srcStart);
                float* d = dry.data() + 2 * (from - b0);
                float* s = send.data() + (from - b0);
                for (size_t i = 0; i < count; ++i) {
                    d[2 * i] += in[i] * e.left;
                    d[2 * i + 1] += in[i] * e.right;
                    s[i] += in[i] * e.send;
                }
                if (e.echoes) {
                    float* x = echoSend.data() + (from - b0);
                    for (size_t i = 0; i < count; ++i) x[i] += in[i] * e.echo;
                }
                from += count;
            }
            if (e.end <= b1) Stop(e);
        }
        echo.AddTo(dry.data(), send.data(), echoSend.data(), n);
        reverb.AddTo(dry.data(), send.data(), n);
        // The tail lands on the start of the loop, which is already final by then.
        for (size_t i = 0; i < 2 * n && out.Size() > 0; ++i) {
            const size_t at = 2 * b0 + i;
            if (at < out.Size())
                out[at] = dry[i];
            else
                out[at % out.Size()] += dry[i];
        }
    }
    return out;
}

}  // namespace zd::audio
