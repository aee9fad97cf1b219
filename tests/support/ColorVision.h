/*
 * Measures how far apart two colours look under normal or dichromatic vision. To compare a pair,
 * pass both through Simulate with the same Vision, then through ToLab, and give the results to
 * DeltaE76. Simulate and ToLab both decode to linear light first, because their matrices are only
 * valid there.
 */
#pragma once
#include <array>
#include <cmath>

#include "platform/Color.h"

namespace zd::test {

// How colours look to people with one of the three dichromacies, after Machado, Oliveira and
// Fernandes (2009), at full severity; the matrices work on linear RGB. Also CIELAB and the
// CIE76 colour difference, to measure how far apart two colours look.
enum class Vision { NORMAL, PROTANOPIA, DEUTERANOPIA, TRITANOPIA };
inline constexpr Vision kVisions[] = {Vision::NORMAL, Vision::PROTANOPIA, Vision::DEUTERANOPIA,
                                      Vision::TRITANOPIA};
inline const char* VisionName(Vision v) {
    switch (v) {
        case Vision::NORMAL:
            return "normal vision";
        case Vision::PROTANOPIA:
            return "protanopia";
        case Vision::DEUTERANOPIA:
            return "deuteranopia";
        case Vision::TRITANOPIA:
            return "tritanopia";
    }
    return "?";
}

inline float ToLinear(float c) {
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}
inline float ToSrgb(float c) {
    // The matrices have negative entries, so a channel can leave 0..1: pure red under protanopia
    // has a linear blue of -0.003882, which becomes 0 here.
    c = std::fmin(std::fmax(c, 0.0f), 1.0f);
    return c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1 / 2.4f) - 0.055f;
}

// An sRGB colour as seen with `vision`, back in sRGB.
inline Color Simulate(Color srgb, Vision vision) {
    using M = std::array<std::array<float, 3>, 3>;
    // In all three matrices each row sums to 1 within rounding, so greys and white keep their
    // colour.
    static constexpr M kProtan{{{0.152286f, 1.052583f, -0.204868f},
                                {0.114503f, 0.786281f, 0.099216f},
                                {-0.003882f, -0.048116f, 1.051998f}}};
    static constexpr M kDeutan{{{0.367322f, 0.860646f, -0.227968f},
                                {0.280085f, 0.672501f, 0.047413f},
                                {-0.011820f, 0.042940f, 0.968881f}}};
    static constexpr M kTritan{{{1.255528f, -0.076749f, -0.178779f},
                                {-0.078411f, 0.930809f, 0.147602f},
                                {0.004733f, 0.691367f, 0.303900f}}};
    // Returning here leaves tritanopia as the only named value that reaches the last branch below.
    if (vision == Vision::NORMAL) return srgb;
    const M& m = vision == Vision::PROTANOPIA ? kProtan : vision == Vision::DEUTERANOPIA ? kDeutan : kTritan;
    const float in[3] = {ToLinear(srgb.r), ToLinear(srgb.g), ToLinear(srgb.b)};
    float out[3];
    for (int i = 0; i < 3; ++i) out[i] = m[i][0] * in[0] + m[i][1] * in[1] + m[i][2] * in[2];
    return {ToSrgb(out[0]), ToSrgb(out[1]), ToSrgb(out[2]), srgb.a};
}

struct Lab {
    float l, a, b;
};

// CIELAB under D65.
inline Lab ToLab(Color srgb) {
    const float r = ToLinear(srgb.r), g = ToLinear(srgb.g), b = ToLinear(srgb.b);
    // Dividing by the white point makes white come out as x = y = z = 1, and so as l = 100 with a
    // and b at 0.
    const float x = (0.4124564f * r + 0.3575761f * g + 0.1804375f * b) / 0.95047f;
    const float y = 0.2126729f * r + 0.7151522f * g + 0.0721750f * b;
    const float z = (0.0193339f * r + 0.1191920f * g + 0.9503041f * b) / 1.08883f;
    // Below about 0.008856 a straight line replaces the cube root. At t = 0 it gives 16 / 116,
    // which makes l exactly 0 for black.
    auto f = [](float t) { return t > 216.0f / 24389 ? std::cbrt(t) : (24389.0f / 27 * t + 16) / 116; };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

inline float DeltaE76(Lab p, Lab q) {
    return std::sqrt((p.l - q.l) * (p.l - q.l) + (p.a - q.a) * (p.a - q.a) + (p.b - q.b) * (p.b - q.b));
}

}  // namespace zd::test
