#pragma once
// The small DSP kit the sound clips are made from: a seeded noise source, oscillators, envelopes, biquad
// filters and a few composite voices (formant vowels, struck partials, clicks). Everything works on float
// samples in [-1, 1] at Synth::kRate; a clip is built into a Track and converted to 16 bit at the end.
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace hush::synth {

inline constexpr int kRate = 22050;
inline constexpr float kTwoPi = 6.28318530717958647692f;

using Track = std::vector<float>;

inline int Samples(float seconds) { return static_cast<int>(std::lround(seconds * kRate)); }
inline Track Silence(float seconds) { return Track(static_cast<size_t>(Samples(seconds)), 0.0f); }

// Deterministic white noise: the same seed gives the same clip on every run.
class Noise {
public:
    explicit Noise(std::uint32_t seed = 1) : state_(seed ? seed : 1) {}
    float operator()() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_) / 2147483648.0f - 1.0f;
    }
    float Uniform(float lo, float hi) { return lo + (hi - lo) * 0.5f * ((*this)() + 1.0f); }

private:
    std::uint32_t state_;
};

// RBJ biquad; coefficients may be changed between samples for sweeps.
class Biquad {
public:
    void LowPass(float freq, float q) { Set(0, freq, q); }
    void HighPass(float freq, float q) { Set(1, freq, q); }
    void BandPass(float freq, float q) { Set(2, freq, q); }  // 0 dB at the centre
    float operator()(float x) {
        float y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
        x2_ = x1_;
        x1_ = x;
        y2_ = y1_;
        y1_ = y;
        return y;
    }

private:
    void Set(int kind, float freq, float q);
    float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// One-pole low pass, for smoothing noise into rumbles and control signals.
class OnePole {
public:
    explicit OnePole(float cutoff) { SetCutoff(cutoff); }
    void SetCutoff(float cutoff) { a_ = 1.0f - std::exp(-kTwoPi * cutoff / kRate); }
    float operator()(float x) { return y_ += a_ * (x - y_); }

private:
    float a_ = 1, y_ = 0;
};

// Phase accumulator: frequency may change every sample (glides, vibrato) without clicks.
class Phase {
public:
    float Advance(float freq) {
        float p = phase_;
        phase_ += freq / kRate;
        phase_ -= std::floor(phase_);
        return p;
    }

private:
    float phase_ = 0;
};

inline float Sine(float phase01) { return std::sin(kTwoPi * phase01); }
inline float Saw(float phase01) { return 2.0f * phase01 - 1.0f; }
inline float Square(float phase01, float duty = 0.5f) { return phase01 < duty ? 1.0f : -1.0f; }
inline float Triangle(float phase01) { return 1.0f - 4.0f * std::fabs(phase01 - 0.5f); }

// Envelopes of time t (seconds since the event).
inline float Decay(float t, float tau) { return t < 0 ? 0.0f : std::exp(-t / tau); }
inline float AttackDecay(float t, float attack, float tau) {
    if (t < 0) return 0.0f;
    return t < attack ? t / attack : std::exp(-(t - attack) / tau);
}
// Rises over `attack`, holds, falls over `release`; zero outside [0, length].
inline float Trapezoid(float t, float length, float attack, float release) {
    if (t < 0 || t > length) return 0.0f;
    float a = attack > 0 ? std::fmin(1.0f, t / attack) : 1.0f;
    float r = release > 0 ? std::fmin(1.0f, (length - t) / release) : 1.0f;
    return std::fmin(a, r);
}
inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }
// Exponential glide from a to b over `length` seconds (held at b afterwards).
inline float Glide(float a, float b, float t, float length) {
    float u = length > 0 ? std::fmin(1.0f, std::fmax(0.0f, t / length)) : 1.0f;
    return a * std::pow(b / a, u);
}
inline float MidiHz(float note) { return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f); }

// Adds `src` × gain into `dst` starting at `atSeconds`, growing `dst` if needed.
void MixInto(Track& dst, const Track& src, float atSeconds, float gain = 1.0f);
// Scales so the loudest sample is `peak`; a silent track stays silent.
void Normalize(Track& t, float peak = 0.89f);
// Makes the end flow into the start: the last `fadeSeconds` are cross-faded over the head and cut off.
void MakeLoop(Track& t, float fadeSeconds);
// Short fades at both ends so a clip never starts or stops with a click.
void FadeEdges(Track& t, float seconds = 0.004f);

// Composite voices.
enum class Vowel { A, E, I, O, U, Woof, Growl };
struct VoiceShape {
    float seconds = 0.3f;
    float pitchStart = 200, pitchEnd = 150;  // glottal pitch glide, Hz
    Vowel vowel = Vowel::A;
    float breath = 0.15f;      // share of noise in the source
    float vibratoHz = 0, vibratoDepth = 0;  // depth as a fraction of the pitch
    float attack = 0.02f, release = 0.08f;
    float roughness = 0;       // random pitch jitter per period, for growls
    std::uint32_t seed = 7;
};
// A voiced sound: a pulse train (with breath noise) through three formant band passes.
Track Voice(const VoiceShape& shape);

struct Partial {
    float ratio, gain, tau;  // frequency ratio, level, decay time in seconds
};
// A struck body: decaying sine partials of a base frequency plus a noise strike.
Track Strike(float baseHz, std::initializer_list<Partial> partials, float seconds, float strikeNoise,
             std::uint32_t seed);
// A low body thump: a sine whose pitch drops from `fromHz` to `toHz`, with a soft noise knock.
Track Thump(float fromHz, float toHz, float seconds, float tau, float knock, std::uint32_t seed);
// Noise through a band pass, shaped by an attack/decay envelope.
Track NoiseBurst(float seconds, float centreHz, float q, float attack, float tau, std::uint32_t seed);
// A very short click ringing at `ringHz`.
Track Click(float ringHz, float tau, std::uint32_t seed);

}  // namespace hush::synth
