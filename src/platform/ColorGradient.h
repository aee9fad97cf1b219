#pragma once
#include <vector>

#include "platform/Color.h"

namespace zd {

// A colour over a normalised time from 0 to 1 (an effect's lifetime), given by keys in
// ascending time and interpolated linearly between them. Before the first key the first
// colour holds, after the last key the last; no keys at all give white.
struct ColorGradient {
    struct Key {
        float time = 0;
        Color color;
    };
    std::vector<Key> keys;

    static ColorGradient Between(Color start, Color end) { return {{{0, start}, {1, end}}}; }

    Color Evaluate(float t) const {
        if (keys.empty()) return Color::White();
        if (t <= keys.front().time) return keys.front().color;
        for (size_t k = 1; k < keys.size(); ++k) {
            if (t > keys[k].time) continue;
            const Key& a = keys[k - 1];
            const Key& b = keys[k];
            const float span = b.time - a.time;
            return span > 0 ? Color::Lerp(a.color, b.color, (t - a.time) / span) : b.color;
        }
        return keys.back().color;
    }
};

}  // namespace zd
