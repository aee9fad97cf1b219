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
    constexpr float kKnee = 0.6f, kCeiling = 0.85f, kSearchSeconds = 0.02f;
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->sampleRate = S::SAMPLE_RATE;
    clip->channels = 2;
    const size_t loop = loopFrames;
    if (loop == 0) return clip;
    auto echo = [&] { return S::Echo(static_cast<float>(echoDelayBeats * beat), echoFeedback, 1.0f); };
    // The tail lands on the loop's first frames, so they are final only once the whole piece
    // has been mixed; every later frame of the loop is final as soon as its block is.
    const size_t headFrames = std::min(loop, frames - loop);
    std::vector<float> head(2 * headFrames, 0.0f);
    auto fold = [&](size_t f, const float* in, auto&& final) {
        if (f >= loop) {
            float* h = &head[2 * (f % loop)];
            h[0] += in[0];
            h[1] += in[1];
        } else if (f < headFrames) {
            head[2 * f] = in[0];
            head[2 * f + 1] = in[1];
        } else {
            final(f, in[0], in[1]);
        }
    };

    // First pass: the channels' sums and squares, and the frames the loop may start at.
    const size_t search = std::min(loop, static_cast<size_t>(kSearchSeconds * S::SAMPLE_RATE));
    std::vector<float> window(2 * search);
    double left = 0.0, right = 0.0, squares = 0.0;
    auto measure = [&](size_t f, float l, float r) {
        left += l;
        right += r;
        squares += static_cast<double>(l) * l + static_cast<double>(r) * r;
        if (f >= loop - search) {
            window[2 * (f - (loop - search))] = l;
            window[2 * (f - (loop - search)) + 1] = r;
        }
    };
    Mix(echo(), S::Reverb(reverb), [&](size_t first, const float* stereo, size_t n) {
        for (size_t i = 0; i < n; ++i) fold(first + i, stereo + 2 * i, measure);
    });
    for (size_t f = 0; f < headFrames; ++f) measure(f, head[2 * f], head[2 * f + 1]);
    const double n = static_cast<double>(loop);
    const float meanLeft = static_cast<float>(left / n), meanRight = static_cast<float>(right / n);
    // The squares about the means: sum(x - m)^2 = sum x^2 - n m^2 for each channel.
    const double centred = std::max(0.0, squares - n * (static_cast<double>(meanLeft) * meanLeft +
                                                        static_cast<double>(meanRight) * meanRight));
    const float rms = static_cast<float>(std::sqrt(centred / (2 * n)));
    const float gain = S::DbToGain(rmsDb) / std::max(rms, 1e-6f);
    // The loop starts at its quietest frame among its last hundredths of a second (or the first).
    auto level = [&](float l, float r) { return std::fabs(l - meanLeft) + std::fabs(r - meanRight); };
    size_t best = 0;
    float quietest = level(head[0], head[1]);
    for (size_t k = 0; k < search; ++k) {
        const size_t f = loop - search + k;
        const float l = f < headFrames ? head[2 * f] : window[2 * k];
        const float r = f < headFrames ? head[2 * f + 1] : window[2 * k + 1];
        if (level(l, r) < quietest) {
            quietest = level(l, r);
            best = f;
        }
    }
    std::vector<float>().swap(window);

    // Second pass: the same mix again, mastered into the clip as it comes.
    Rewind();
    std::fill(head.begin(), head.end(), 0.0f);
    clip->samples.resize(2 * loop);
    int16_t* out = clip->samples.data();
    auto master = [&](size_t f, float l, float r) {
        const size_t at = 2 * (f >= best ? f - best : f + loop - best);
        out[at] = AudioClip::ToPcm(S::SoftClip((l - meanLeft) * gain, kKnee, kCeiling));
        out[at + 1] = AudioClip::ToPcm(S::SoftClip((r - meanRight) * gain, kKnee, kCeiling));
    };
    Mix(echo(), S::Reverb(reverb), [&](size_t first, const float* stereo, size_t n) {
        for (size_t i = 0; i < n; ++i) fold(first + i, stereo + 2 * i, master);
    });
    for (size_t f = 0; f < headFrames; ++f) master(f, head[2 * f], head[2 * f + 1]);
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

void Song::Rewind() {
    for (Event& e : events) {
        e.begun = e.over = false;
        e.src = nullptr;
        e.srcStart = e.srcEnd = 0;
        e.note.reset();
        std::vector<float>().swap(e.piece);
    }
    for (Part& part : parts) {
        if (part.kept) Release(part);
        part.pending = 0;
        part.playing = 0;
    }
}

template <class Take>
void Song::Mix(S::Echo echo, S::Reverb reverb, Take take) {
    for (Part& part : parts)
        std::stable_sort(part.uses.begin(), part.uses.end(),
                         [&](size_t a, size_t b) { return events[a].begin < events[b].begin; });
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
        take(b0, static_cast<const float*>(dry.data()), n);
    }
}

}  // namespace zd::audio
