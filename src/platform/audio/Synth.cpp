/*
 * Builds sounds sample by sample. Voice, Strike, Thump, NoiseBurst and Click allocate a silent
 * Track of the wanted length, then fill it in one loop from oscillators or seeded noise, filters
 * and an envelope of time. Filters, phases and noise are local to the call, so equal arguments
 * give equal samples. The other free functions edit a finished Track in place, and nothing here
 * clamps the level: mixed layers can pass 1 until Normalize scales them.
 */
#include "platform/audio/Synth.h"

#include <algorithm>

namespace hush::synth {

void Biquad::Set(int kind, float freq, float q) {
    // The limits, 10 Hz to 9922.5 Hz, stay below half the sample rate, so sin(w) is positive. With
    // the floor on q this keeps a0 above 1 for the divisions below.
    freq = std::clamp(freq, 10.0f, kRate * 0.45f);
    q = std::max(q, 0.05f);
    float w = kTwoPi * freq / kRate;
    float cw = std::cos(w), alpha = std::sin(w) / (2.0f * q);
    float a0 = 1.0f + alpha;
    float b0, b1, b2;
    if (kind == 0) {
        b0 = (1.0f - cw) * 0.5f, b1 = 1.0f - cw, b2 = (1.0f - cw) * 0.5f;
    } else if (kind == 1) {
        b0 = (1.0f + cw) * 0.5f, b1 = -(1.0f + cw), b2 = (1.0f + cw) * 0.5f;
    } else {
        b0 = alpha, b1 = 0.0f, b2 = -alpha;
    }
    // Dividing by a0 here saves operator() a division per sample. The sample history is left
    // alone, so a sweep goes on without a jump.
    b0_ = b0 / a0, b1_ = b1 / a0, b2_ = b2 / a0;
    a1_ = -2.0f * cw / a0, a2_ = (1.0f - alpha) / a0;
}

void MixInto(Track& dst, const Track& src, float atSeconds, float gain) {
    size_t start = static_cast<size_t>(std::max(0, Samples(atSeconds)));
    if (dst.size() < start + src.size()) dst.resize(start + src.size(), 0.0f);
    for (size_t i = 0; i < src.size(); ++i) dst[start + i] += src[i] * gain;
}

void Normalize(Track& t, float peak) {
    float m = 0;
    for (float s : t) m = std::max(m, std::fabs(s));
    // A silent track would otherwise divide by zero.
    if (m < 1e-9f) return;
    float k = peak / m;
    for (float& s : t) s *= k;
}

void MakeLoop(Track& t, float fadeSeconds) {
    size_t n = static_cast<size_t>(Samples(fadeSeconds));
    // The head and the tail must not overlap, so a track shorter than two fades is left as it is.
    if (n == 0 || t.size() < 2 * n) return;
    size_t tail = t.size() - n;
    for (size_t i = 0; i < n; ++i) {
        float u = static_cast<float>(i) / static_cast<float>(n);
        // At i = 0 the result is t[tail], the sample that used to follow the new last one, so the
        // wrap is continuous. A 1 s track with a 0.1 s fade has n = 2205 and ends up 0.9 s long.
        t[i] = t[i] * u + t[tail + i] * (1.0f - u);
    }
    t.resize(tail);
}

void FadeEdges(Track& t, float seconds) {
    size_t n = std::min(t.size() / 2, static_cast<size_t>(Samples(seconds)));
    for (size_t i = 0; i < n; ++i) {
        float u = static_cast<float>(i) / static_cast<float>(n);
        t[i] *= u;
        t[t.size() - 1 - i] *= u;
    }
}

namespace {

struct Formants {
    float f[3];
    float g[3];
    float q;
};

Formants FormantsOf(Vowel v) {
    switch (v) {
        case Vowel::A: return {{800, 1150, 2900}, {1.0f, 0.5f, 0.18f}, 8};
        case Vowel::E: return {{530, 1840, 2480}, {1.0f, 0.45f, 0.25f}, 8};
        case Vowel::I: return {{300, 2300, 3000}, {1.0f, 0.35f, 0.2f}, 9};
        case Vowel::O: return {{450, 800, 2830}, {1.0f, 0.6f, 0.1f}, 8};
        case Vowel::U: return {{325, 700, 2530}, {1.0f, 0.3f, 0.08f}, 8};
        case Vowel::Woof: return {{520, 1100, 2300}, {1.0f, 0.7f, 0.3f}, 3};
        case Vowel::Growl: return {{260, 620, 1500}, {1.0f, 0.6f, 0.25f}, 4};
    }
    return {{500, 1500, 2500}, {1, 0.5f, 0.25f}, 6};
}

}  // namespace

Track Voice(const VoiceShape& s) {
    Track out = Silence(s.seconds);
    Formants fm = FormantsOf(s.vowel);
    Biquad bp[3];
    // The lowest formant gets a wider band: for A, q is 8 * 0.6 = 4.8.
    for (int k = 0; k < 3; ++k) bp[k].BandPass(fm.f[k], fm.q * (k == 0 ? 0.6f : 1.0f));
    Noise noise(s.seed);
    Phase phase, vib;
    float jitter = 0;
    float last = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) / kRate;
        float f0 = Glide(s.pitchStart, s.pitchEnd, t, s.seconds);
        if (s.vibratoDepth > 0) f0 *= 1.0f + s.vibratoDepth * Sine(vib.Advance(s.vibratoHz));
        float p = phase.Advance(f0 * (1.0f + jitter));
        // A phase lower than the last one means it wrapped. Drawing here keeps the pitch offset
        // constant within a period.
        if (p < last && s.roughness > 0) jitter = s.roughness * noise();  // a new period: new jitter
        last = p;
        float src = Saw(p) * (1.0f - s.breath) + noise() * s.breath;
        float y = 0;
        for (int k = 0; k < 3; ++k) y += bp[k](src) * fm.g[k];
        out[i] = y * Trapezoid(t, s.seconds, s.attack, s.release);
    }
    return out;
}

Track Strike(float baseHz, std::initializer_list<Partial> partials, float seconds, float strikeNoise,
             std::uint32_t seed) {
    Track out = Silence(seconds);
    Noise noise(seed);
    Biquad hp;
    hp.HighPass(baseHz * 2.0f, 0.7f);
    for (size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) / kRate;
        float y = 0;
        for (const Partial& p : partials) y += p.gain * std::sin(kTwoPi * baseHz * p.ratio * t) * Decay(t, p.tau);
        y += strikeNoise * hp(noise()) * Decay(t, 0.012f);
        // A ramp of about 33 samples keeps the strike from starting with a step.
        out[i] = y * std::fmin(1.0f, t / 0.0015f);
    }
    return out;
}

Track Thump(float fromHz, float toHz, float seconds, float tau, float knock, std::uint32_t seed) {
    Track out = Silence(seconds);
    Noise noise(seed);
    Biquad lp;
    lp.LowPass(900, 0.7f);
    Phase phase;
    for (size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) / kRate;
        // The pitch arrives at toHz after two decay times, while the thump is still faintly heard.
        float f = Glide(fromHz, toHz, t, tau * 2.0f);
        float y = Sine(phase.Advance(f)) * AttackDecay(t, 0.003f, tau);
        y += knock * lp(noise()) * Decay(t, 0.02f);
        out[i] = y;
    }
    return out;
}

Track NoiseBurst(float seconds, float centreHz, float q, float attack, float tau, std::uint32_t seed) {
    Track out = Silence(seconds);
    Noise noise(seed);
    Biquad bp;
    bp.BandPass(centreHz, q);
    for (size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) / kRate;
        out[i] = bp(noise()) * AttackDecay(t, attack, tau);
    }
    return out;
}

Track Click(float ringHz, float tau, std::uint32_t seed) {
    // After six decay times the level is about 0.25%, so the cut is inaudible.
    float seconds = std::max(0.01f, tau * 6.0f);
    Track out = Silence(seconds);
    Noise noise(seed);
    Biquad bp;
    bp.BandPass(ringHz, 6.0f);
    for (size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) / kRate;
        float impulse = i < 3 ? 1.0f : 0.0f;
        out[i] = (bp(impulse * 8.0f + noise() * Decay(t, 0.002f)) * 1.5f + noise() * Decay(t, 0.0008f)) *
                 Decay(t, tau);
    }
    return out;
}

}  // namespace hush::synth
