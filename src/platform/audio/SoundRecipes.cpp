// The recipes of every clip the game names. One-shot clips carry the name of the resource that plays them
// (the last part of its path); looping clips for scene sources have descriptive names. Each recipe is
// deterministic (fixed seeds), so a clip sounds the same on every run.
#include <algorithm>
#include <cmath>

#include "platform/audio/SoundBank.h"

namespace hush {

namespace {

using namespace synth;

float TimeOf(size_t i) { return static_cast<float>(i) / kRate; }

// Stick-slip friction of a hinge: a pulse train whose rate rises and falls, ringing a resonant body.
Track Creak(float seconds, float rateA, float rateB, float rateC, float resA, float resB, float q, std::uint32_t seed) {
    Track out = Silence(seconds);
    Noise noise(seed);
    Biquad body1, body2;
    Phase phase;
    float last = 0, jitter = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        float t = TimeOf(i), u = t / seconds;
        float rate = u < 0.5f ? Lerp(rateA, rateB, u * 2) : Lerp(rateB, rateC, (u - 0.5f) * 2);
        float p = phase.Advance(rate * (1.0f + jitter));
        float pulse = 0;
        if (p < last) {
            pulse = 0.6f + 0.4f * std::fabs(noise());
            jitter = 0.25f * noise();
        }
        last = p;
        if (i % 32 == 0) {
            float res = Lerp(resA, resB, u) * (1.0f + 0.05f * std::sin(kTwoPi * 3.0f * t));
            body1.BandPass(res, q);
            body2.BandPass(res * 2.3f, q);
        }
        float x = pulse * 6.0f + noise() * 0.03f;
        out[i] = (body1(x) + 0.5f * body2(x)) * Trapezoid(t, seconds, 0.08f, 0.15f);
    }
    return out;
}

// Scattered small impacts (splinters, debris, rattles) between `from` and `to` seconds.
void Scatter(Track& dst, int count, float from, float to, float ringLo, float ringHi, float gain, std::uint32_t seed) {
    Noise n(seed);
    for (int k = 0; k < count; ++k) {
        float at = n.Uniform(from, to);
        float fade = 1.0f - (at - from) / std::max(0.01f, to - from) * 0.8f;
        MixInto(dst, Click(n.Uniform(ringLo, ringHi), n.Uniform(0.003f, 0.012f), seed + 17u * static_cast<unsigned>(k)),
                at, gain * fade * n.Uniform(0.4f, 1.0f));
    }
}

Track Tone(float hz, float seconds, float attack, float tau, std::initializer_list<float> harmonics) {
    Track out = Silence(seconds);
    for (size_t i = 0; i < out.size(); ++i) {
        float t = TimeOf(i), y = 0;
        int h = 1;
        for (float g : harmonics) y += g * std::sin(kTwoPi * hz * static_cast<float>(h++) * t);
        out[i] = y * AttackDecay(t, attack, tau);
    }
    return out;
}

Track Beep(float hz, float seconds) {
    Track out = Silence(seconds);
    for (size_t i = 0; i < out.size(); ++i) {
        float t = TimeOf(i);
        out[i] = (std::sin(kTwoPi * hz * t) + 0.12f * std::sin(kTwoPi * 2 * hz * t)) * Trapezoid(t, seconds, 0.005f, 0.01f);
    }
    return out;
}

Track Bark(float pitchScale, std::uint32_t seed) {
    VoiceShape v;
    v.seconds = 0.2f;
    v.pitchStart = 540 * pitchScale;
    v.pitchEnd = 320 * pitchScale;
    v.vowel = Vowel::Woof;
    v.breath = 0.35f;
    v.attack = 0.006f;
    v.release = 0.09f;
    v.roughness = 0.06f;
    v.seed = seed;
    Track bark = Voice(v);
    MixInto(bark, NoiseBurst(0.1f, 1300 * pitchScale, 1.0f, 0.003f, 0.03f, seed + 1), 0, 0.25f);
    return bark;
}

// Syllables of a laugh: aspirated onsets and short vowels whose pitch follows `contour` (0..1 along the laugh).
Track Laugh(float baseHz, Vowel vowel, int syllables, float rate, float rise, float fall, float breath, float vibrato,
            std::uint32_t seed) {
    Track out;
    Noise n(seed);
    for (int k = 0; k < syllables; ++k) {
        float u = static_cast<float>(k) / static_cast<float>(std::max(1, syllables - 1));
        float shape = u < 0.3f ? Lerp(1.0f, rise, u / 0.3f) : Lerp(rise, fall, (u - 0.3f) / 0.7f);
        float at = static_cast<float>(k) / rate + n.Uniform(-0.01f, 0.01f);
        VoiceShape v;
        v.seconds = 0.62f / rate;
        v.pitchStart = baseHz * shape * 1.04f;
        v.pitchEnd = baseHz * shape * 0.9f;
        v.vowel = vowel;
        v.breath = breath;
        v.attack = 0.015f;
        v.release = 0.05f;
        v.vibratoHz = vibrato > 0 ? 6.5f : 0;
        v.vibratoDepth = vibrato;
        v.seed = seed + static_cast<unsigned>(k);
        MixInto(out, NoiseBurst(0.05f, 1800, 1.2f, 0.01f, 0.02f, seed + 100u + static_cast<unsigned>(k)), at, 0.35f);
        MixInto(out, Voice(v), at + 0.03f, 1.0f - 0.3f * u);
    }
    MixInto(out, Silence(0.15f), static_cast<float>(syllables) / rate);
    return out;
}

// ---- doors, locks, furniture ----

Track DoorOpen() {  // a metal-framed door: a high hinge creak, then the latch
    Track t = Creak(1.1f, 40, 170, 90, 950, 1350, 12, 11);
    MixInto(t, Click(1900, 0.006f, 12), 1.15f, 0.3f);
    MixInto(t, Thump(170, 120, 0.3f, 0.05f, 0.5f, 13), 1.15f, 0.35f);
    return t;
}

Track SoundDoor2() {  // a wooden room door: a low, slow creak and a wooden knock
    Track t = Creak(1.0f, 30, 110, 60, 480, 760, 8, 21);
    MixInto(t, Thump(140, 90, 0.35f, 0.08f, 0.6f, 22), 1.02f, 0.9f);
    return t;
}

Track DoorClose() {  // a locked door: the handle rattles, the bolt holds
    Track t;
    for (int k = 0; k < 3; ++k) {
        float at = 0.12f * static_cast<float>(k);
        MixInto(t, Click(2600, 0.01f, 31u + static_cast<unsigned>(k)), at, 0.8f);
        MixInto(t, Click(1700, 0.008f, 35u + static_cast<unsigned>(k)), at + 0.02f, 0.6f);
        MixInto(t, Thump(190, 140, 0.12f, 0.03f, 0.4f, 38u + static_cast<unsigned>(k)), at, 0.5f);
    }
    MixInto(t, Thump(120, 80, 0.3f, 0.07f, 0.8f, 39), 0.4f, 1.0f);
    return t;
}

Track OpenMetal() {  // a metal grate prised open: a scrape, then an inharmonic clang
    Track t = Silence(0.8f);
    Noise n(41);
    Biquad bp;
    OnePole grit(25);
    for (size_t i = 0; i < t.size(); ++i) {
        float time = TimeOf(i);
        if (i % 32 == 0) bp.BandPass(Lerp(1800, 3200, time / 0.8f), 6);
        float rough = 0.3f + 3.0f * std::fabs(grit(n()));
        t[i] = bp(n()) * rough * Trapezoid(time, 0.8f, 0.05f, 0.1f);
    }
    MixInto(t, Strike(180, {{1, 1, 0.9f}, {2.76f, 0.7f, 0.6f}, {5.40f, 0.5f, 0.4f}, {8.93f, 0.35f, 0.3f}, {13.3f, 0.2f, 0.2f}},
                      1.4f, 0.8f, 42),
            0.75f, 1.0f);
    return t;
}

Track SafeClick() {  // the safe's lock: two sharp mechanical clicks
    Track t = Click(3200, 0.004f, 51);
    MixInto(t, Click(2400, 0.006f, 52), 0.07f, 0.9f);
    MixInto(t, Thump(320, 250, 0.08f, 0.02f, 0.3f, 53), 0.07f, 0.5f);
    MixInto(t, Silence(0.25f), 0);
    return t;
}

Track SoundBeep() { return Beep(1000, 0.15f); }

Track OpenCode() {  // the code lock accepts: two rising beeps and the bolt sliding back
    Track t = Beep(880, 0.1f);
    MixInto(t, Beep(1320, 0.18f), 0.12f);
    MixInto(t, Click(1500, 0.008f, 61), 0.36f, 0.7f);
    MixInto(t, Thump(200, 140, 0.2f, 0.04f, 0.5f, 62), 0.37f, 0.7f);
    return t;
}

Track SoundCabinet() {  // a wardrobe door: short creak, wooden thud, latch
    Track t = Creak(0.45f, 50, 120, 80, 600, 700, 9, 71);
    MixInto(t, Thump(130, 90, 0.35f, 0.06f, 0.6f, 72), 0.48f, 0.9f);
    MixInto(t, Click(1800, 0.005f, 73), 0.5f, 0.5f);
    return t;
}

// ---- impacts and breakage ----

Track MetalHit() {  // parts clanged together on the workbench
    Track t = Strike(320, {{1, 1, 1.0f}, {2.32f, 0.6f, 0.8f}, {4.25f, 0.45f, 0.5f}, {6.63f, 0.3f, 0.3f}, {9.38f, 0.2f, 0.2f}},
                     1.4f, 0.8f, 81);
    MixInto(t, Strike(410, {{1, 0.6f, 0.4f}, {2.9f, 0.4f, 0.3f}, {5.1f, 0.2f, 0.2f}}, 0.8f, 0.5f, 82), 0.18f, 0.5f);
    return t;
}

Track SoundPut() {  // an item set down
    Track t = Thump(110, 70, 0.22f, 0.04f, 0.7f, 91);
    MixInto(t, Click(900, 0.01f, 92), 0, 0.4f);
    return t;
}

Track BreakWood() {  // a barrel or crate smashed: a crack, splinters
    Track t = NoiseBurst(0.15f, 1400, 1.5f, 0.001f, 0.03f, 101);
    MixInto(t, Strike(600, {{1, 0.8f, 0.05f}, {1.7f, 0.5f, 0.04f}, {2.9f, 0.3f, 0.03f}}, 0.3f, 0.6f, 102), 0, 0.9f);
    MixInto(t, Thump(90, 60, 0.3f, 0.06f, 0.6f, 103), 0, 0.7f);
    Scatter(t, 25, 0.02f, 0.6f, 1500, 4500, 0.5f, 104);
    MixInto(t, Silence(0.9f), 0);
    return t;
}

Track Rumble(float seconds, float cutoff, float tau, std::uint32_t seed) {
    Track t = Silence(seconds);
    Noise n(seed);
    OnePole lp1(cutoff), lp2(cutoff);
    for (size_t i = 0; i < t.size(); ++i) t[i] = lp2(lp1(n())) * 4.0f * AttackDecay(TimeOf(i), 0.01f, tau);
    return t;
}

Track WallBreak() {  // a wall knocked through: heavy thuds, a rumble, falling rubble
    Track t = Thump(70, 35, 0.8f, 0.25f, 1.0f, 111);
    MixInto(t, Rumble(1.6f, 250, 0.5f, 112), 0, 1.0f);
    MixInto(t, Thump(80, 45, 0.5f, 0.15f, 0.8f, 113), 0.3f, 0.7f);
    Scatter(t, 40, 0.05f, 1.4f, 600, 2000, 0.45f, 114);
    return t;
}

Track DoorCrash() {  // a door falls flat: a big wooden crash that bounces
    Track t = Thump(90, 45, 0.9f, 0.2f, 1.0f, 121);
    MixInto(t, NoiseBurst(1.0f, 800, 0.6f, 0.002f, 0.15f, 122), 0, 0.8f);
    MixInto(t, Strike(220, {{1, 0.6f, 0.12f}, {1.8f, 0.4f, 0.08f}, {3.1f, 0.2f, 0.05f}}, 0.4f, 0.4f, 123), 0, 0.6f);
    MixInto(t, Thump(100, 60, 0.4f, 0.1f, 0.6f, 124), 0.38f, 0.5f);
    MixInto(t, Thump(110, 70, 0.3f, 0.07f, 0.5f, 125), 0.6f, 0.25f);
    Scatter(t, 12, 0.02f, 0.5f, 1200, 3500, 0.4f, 126);
    return t;
}

Track BoxCrash() {  // the car ploughs through boxes: a crash, a metal bang, debris
    Track t = NoiseBurst(1.2f, 1500, 0.4f, 0.002f, 0.25f, 131);
    MixInto(t, Thump(60, 40, 1.0f, 0.3f, 1.0f, 132), 0, 1.0f);
    MixInto(t, Strike(260, {{1, 1, 0.6f}, {2.6f, 0.6f, 0.4f}, {4.9f, 0.4f, 0.3f}, {7.7f, 0.25f, 0.2f}}, 1.2f, 0.6f, 133), 0.01f,
            0.5f);
    Scatter(t, 30, 0.05f, 1.1f, 800, 3000, 0.5f, 134);
    return t;
}

Track BoxCrash2() {  // the second crash: a crunch and breaking glass
    Track t = NoiseBurst(0.8f, 2500, 0.5f, 0.002f, 0.15f, 141);
    MixInto(t, Thump(80, 50, 0.6f, 0.15f, 0.9f, 142), 0, 0.9f);
    Noise n(143);
    for (int k = 0; k < 18; ++k)
        MixInto(t, Tone(n.Uniform(2500, 5000), 0.3f, 0.001f, 0.06f, {1.0f, 0, 0.3f}), n.Uniform(0.02f, 0.9f),
                0.25f * n.Uniform(0.4f, 1.0f));
    MixInto(t, Silence(1.2f), 0);
    return t;
}

Track KickSound() {  // a blow that knocks the player down
    Track t = Thump(150, 45, 0.4f, 0.07f, 1.0f, 151);
    MixInto(t, NoiseBurst(0.08f, 2500, 0.8f, 0.001f, 0.012f, 152), 0, 0.6f);
    return t;
}

Track SoundDropMe() {  // a body falls to the ground
    Track t = NoiseBurst(0.25f, 1200, 0.6f, 0.05f, 0.1f, 161);
    MixInto(t, Thump(100, 50, 0.5f, 0.12f, 0.9f, 162), 0.2f, 1.0f);
    MixInto(t, Thump(120, 70, 0.3f, 0.06f, 0.5f, 163), 0.38f, 0.5f);
    return t;
}

// ---- electricity ----

Track ElectricSound() {  // the stun gun fires: a crackling zap
    const float len = 0.7f;
    Track t = Silence(len);
    Noise n(171);
    Biquad hp, res;
    hp.HighPass(3000, 0.7f);
    Phase buzz;
    float gate = 1;
    for (size_t i = 0; i < t.size(); ++i) {
        float time = TimeOf(i);
        if (i % 220 == 0) gate = n() > -0.3f ? 1.0f : 0.2f;  // the arc breaks up every 10 ms
        if (i % 32 == 0) res.BandPass(Lerp(3000, 1200, time / len), 3);
        float p = buzz.Advance(120);
        float y = (Saw(p) * 0.6f + Square(std::fmod(p * 2, 1.0f)) * 0.3f) * gate;
        float crackle = std::fabs(n()) > 0.97f ? n() * 3.0f : 0.0f;
        y = res(y + n() * 0.4f) * 1.5f + hp(crackle);
        t[i] = y * AttackDecay(time, 0.005f, 0.35f);
    }
    return t;
}

Track ElectricalReset() {  // the power is cut: a breaker clunk, a crackle, the hum dies away
    const float len = 1.6f;
    Track t = Silence(len);
    Noise n(181);
    Biquad lp, hp;
    hp.HighPass(2500, 0.7f);
    Phase hum;
    for (size_t i = 0; i < t.size(); ++i) {
        float time = TimeOf(i);
        float f = Glide(100, 35, time, 1.2f);
        if (i % 32 == 0) lp.LowPass(Lerp(900, 200, std::fmin(1.0f, time / 1.2f)), 0.9f);
        float y = lp(Saw(hum.Advance(f))) * 1.5f * Trapezoid(time, len, 0.02f, 0.6f) * Decay(time, 0.7f);
        if (time < 0.35f && std::fabs(n()) > 0.96f) y += hp(n() * 4.0f);
        t[i] = y;
    }
    MixInto(t, Click(1200, 0.01f, 182), 0, 1.0f);
    MixInto(t, Thump(160, 110, 0.2f, 0.04f, 0.8f, 183), 0, 0.8f);
    return t;
}

// ---- signals ----

Track SoundComplete() {  // a task done: a rising bell arpeggio
    Track t;
    const float notes[] = {72, 76, 79, 84};
    for (int k = 0; k < 4; ++k)
        MixInto(t, Tone(MidiHz(notes[k]), k == 3 ? 0.8f : 0.4f, 0.004f, k == 3 ? 0.3f : 0.15f, {1.0f, 0.4f, 0.2f}),
                0.1f * static_cast<float>(k));
    return t;
}

Track SoundDrink() {  // a can opened, then three gulps
    Track t = Click(2500, 0.005f, 191);
    MixInto(t, NoiseBurst(0.3f, 5000, 0.7f, 0.005f, 0.12f, 192), 0.01f, 0.8f);
    for (int k = 0; k < 3; ++k) {
        float at = 0.55f + 0.4f * static_cast<float>(k);
        Track gulp = Silence(0.16f);
        Phase p;
        for (size_t i = 0; i < gulp.size(); ++i) {
            float time = TimeOf(i);
            gulp[i] = Sine(p.Advance(Glide(420, 180, time, 0.1f))) * AttackDecay(time, 0.01f, 0.04f);
        }
        MixInto(gulp, NoiseBurst(0.1f, 300, 2, 0.005f, 0.03f, 193u + static_cast<unsigned>(k)), 0, 0.5f);
        MixInto(t, gulp, at);
    }
    MixInto(t, Silence(1.7f), 0);
    return t;
}

Track Deadman() {  // the death sting: a hit, a low dissonant cluster, a screech above it
    const float len = 3.2f;
    Track t = Thump(60, 30, 1.5f, 0.5f, 1.0f, 201);
    MixInto(t, NoiseBurst(1.5f, 300, 0.5f, 0.002f, 0.4f, 202), 0, 0.7f);
    Track cluster = Silence(len);
    Phase ph[4];
    const float freqs[] = {55.0f, 58.27f, 77.78f, 82.41f};
    Biquad lp;
    lp.LowPass(900, 0.8f);
    Phase s1, s2, trem;
    for (size_t i = 0; i < cluster.size(); ++i) {
        float time = TimeOf(i), y = 0;
        for (int k = 0; k < 4; ++k) y += Saw(ph[k].Advance(freqs[k]));
        y = lp(y) * 0.5f * AttackDecay(time, 0.05f, 1.2f);
        float screech = (Sine(s1.Advance(1480)) + Sine(s2.Advance(2093))) * (0.6f + 0.4f * Sine(trem.Advance(7)));
        y += 0.25f * screech * AttackDecay(time - 0.1f, 0.3f, 0.8f);
        cluster[i] = y * Trapezoid(time, len, 0.005f, 0.5f);
    }
    MixInto(t, cluster, 0);
    return t;
}

Track SoundSvist() {  // a two-note whistle: up, then down
    const float len = 1.3f;
    Track t = Silence(len);
    Noise n(211);
    Biquad breath;
    Phase p;
    for (size_t i = 0; i < t.size(); ++i) {
        float time = TimeOf(i);
        float f, env;
        if (time < 0.5f) {
            f = Glide(1200, 2500, time, 0.4f);
            env = Trapezoid(time, 0.5f, 0.05f, 0.06f);
        } else {
            f = Glide(2400, 1300, time - 0.58f, 0.6f);
            env = Trapezoid(time - 0.58f, 0.7f, 0.04f, 0.15f);
        }
        if (i % 32 == 0) breath.BandPass(f, 8);
        t[i] = (Sine(p.Advance(f * (1.0f + 0.004f * std::sin(kTwoPi * 5 * time)))) + breath(n()) * 0.6f) * env;
    }
    return t;
}

// ---- dogs and people ----

Track DogVoice() {  // the dog barks three times
    Track t;
    MixInto(t, Bark(1.0f, 221), 0);
    MixInto(t, Bark(0.95f, 222), 0.42f);
    MixInto(t, Bark(1.05f, 223), 1.05f);
    MixInto(t, Silence(1.5f), 0);
    return t;
}

Track DogAttack() {  // a growl that turns into snarling barks
    VoiceShape g;
    g.seconds = 0.85f;
    g.pitchStart = 95;
    g.pitchEnd = 82;
    g.vowel = Vowel::Growl;
    g.breath = 0.3f;
    g.roughness = 0.25f;
    g.attack = 0.1f;
    g.release = 0.05f;
    g.seed = 231;
    Track t = Voice(g);
    for (size_t i = 0; i < t.size(); ++i) t[i] *= 0.6f + 0.4f * std::sin(kTwoPi * 22 * TimeOf(i));
    const float at[] = {0.8f, 1.05f, 1.3f, 1.6f};
    for (int k = 0; k < 4; ++k) {
        VoiceShape b;
        b.seconds = 0.16f;
        b.pitchStart = 650;
        b.pitchEnd = 380;
        b.vowel = Vowel::Woof;
        b.breath = 0.45f;
        b.roughness = 0.15f;
        b.attack = 0.005f;
        b.release = 0.06f;
        b.seed = 232u + static_cast<unsigned>(k);
        MixInto(t, Voice(b), at[k], 1.0f);
    }
    MixInto(t, Silence(2.0f), 0);
    return t;
}

Track SoundDogs() {  // a pack of dogs barking, some near, some far
    Track t;
    Noise n(241);
    for (int k = 0; k < 14; ++k) {
        Track bark = Bark(n.Uniform(0.7f, 1.4f), 242u + static_cast<unsigned>(k));
        if (k % 3 == 2) {  // a distant dog: duller and quieter
            OnePole lp(700);
            for (float& s : bark) s = lp(s);
        }
        MixInto(t, bark, n.Uniform(0, 2.8f), n.Uniform(0.4f, 1.0f));
    }
    MixInto(t, Silence(3.2f), 0);
    return t;
}

Track GrannyLaugh1() { return Laugh(330, Vowel::E, 8, 7, 1.25f, 0.8f, 0.3f, 0.04f, 251); }  // a witchy cackle

Track GrannyLaugh2() {  // a longer cackle that ends in a drawn-out "heee"
    Track t = Laugh(380, Vowel::A, 10, 6, 1.1f, 0.7f, 0.25f, 0.03f, 261);
    VoiceShape v;
    v.seconds = 0.55f;
    v.pitchStart = 420;
    v.pitchEnd = 300;
    v.vowel = Vowel::I;
    v.breath = 0.3f;
    v.vibratoHz = 6.5f;
    v.vibratoDepth = 0.05f;
    v.release = 0.25f;
    v.seed = 262;
    MixInto(t, Voice(v), 1.7f, 0.8f);
    return t;
}

Track GrandpaLaugh() { return Laugh(125, Vowel::O, 6, 4.5f, 1.1f, 0.8f, 0.2f, 0.0f, 271); }  // "ho ho ho"

Track DeathMe() {  // the player's scream, falling away
    VoiceShape v;
    v.seconds = 1.4f;
    v.pitchStart = 620;
    v.pitchEnd = 260;
    v.vowel = Vowel::A;
    v.breath = 0.25f;
    v.vibratoHz = 6;
    v.vibratoDepth = 0.03f;
    v.attack = 0.05f;
    v.release = 0.4f;
    v.roughness = 0.03f;
    v.seed = 281;
    Track t = Voice(v);
    MixInto(t, NoiseBurst(0.3f, 1500, 0.8f, 0.05f, 0.1f, 282), 1.3f, 0.3f);  // the last breath
    return t;
}

// ---- footsteps and movement ----

Track Footstep(float thumpHz, float scuffHz, std::uint32_t seed) {
    Track t = Thump(thumpHz, 60, 0.2f, 0.035f, 0.5f, seed);
    MixInto(t, NoiseBurst(0.15f, scuffHz, 0.9f, 0.002f, 0.03f, seed + 1), 0, 0.6f);
    Scatter(t, 3, 0.005f, 0.05f, 2000, 4000, 0.15f, seed + 2);
    MixInto(t, Silence(0.2f), 0);
    return t;
}

Track Jump() {  // clothes and a push-off
    const float len = 0.3f;
    Track t = Silence(len);
    Noise n(291);
    Biquad bp;
    for (size_t i = 0; i < t.size(); ++i) {
        float time = TimeOf(i);
        if (i % 32 == 0) bp.BandPass(Lerp(600, 1800, time / len), 1.2f);
        t[i] = bp(n()) * AttackDecay(time, 0.08f, 0.08f);
    }
    MixInto(t, Thump(90, 60, 0.15f, 0.03f, 0.3f, 292), 0, 0.5f);
    return t;
}

Track Land() {
    Track t = Thump(100, 55, 0.35f, 0.07f, 0.9f, 301);
    MixInto(t, NoiseBurst(0.2f, 800, 0.8f, 0.002f, 0.05f, 302), 0, 0.6f);
    return t;
}

Track StepsHuman() {  // an old person's slow, heavy walk: heel, toe, heel, toe in one second
    Track t = Silence(1.05f);
    for (int k = 0; k < 2; ++k) {
        float at = 0.05f + 0.5f * static_cast<float>(k);
        MixInto(t, Thump(90, 60, 0.25f, 0.05f, 0.6f, 311u + static_cast<unsigned>(k)), at, 1.0f);
        MixInto(t, NoiseBurst(0.12f, 600, 1, 0.002f, 0.03f, 313u + static_cast<unsigned>(k)), at, 0.5f);
        MixInto(t, NoiseBurst(0.1f, 1400, 1, 0.005f, 0.02f, 315u + static_cast<unsigned>(k)), at + 0.09f, 0.35f);
    }
    return t;
}

Track StepsDog() {  // four paws and their claws
    Track t = Silence(0.55f);
    const float at[] = {0.0f, 0.12f, 0.25f, 0.37f};
    for (int k = 0; k < 4; ++k) {
        MixInto(t, NoiseBurst(0.05f, 1500, 1.2f, 0.001f, 0.012f, 321u + static_cast<unsigned>(k)), at[k], 0.8f);
        MixInto(t, Click(3500, 0.003f, 325u + static_cast<unsigned>(k)), at[k] + 0.005f, 0.3f);
    }
    return t;
}

Track Drag() {  // something heavy dragged over the floor, pulled once a second
    const float len = 2.05f;
    Track t = Silence(len);
    Noise n(331);
    Biquad bp;
    bp.BandPass(500, 0.8f);
    OnePole texture(30);
    for (size_t i = 0; i < t.size(); ++i) {
        float time = TimeOf(i);
        float pull = std::pow(std::fmax(0.0f, std::sin(kTwoPi * time)), 0.5f);
        t[i] = bp(n()) * (0.3f + 3.0f * std::fabs(texture(n()))) * (0.25f + 0.75f * pull);
    }
    return t;
}

// ---- machines, music, ambience ----

Track CarEngine() {  // a low idling drone with a slow rpm wobble
    const float len = 2.05f;
    Track t = Silence(len);
    Noise n(341);
    Biquad lp, rumble;
    lp.LowPass(600, 0.8f);
    rumble.LowPass(150, 0.7f);
    Phase p, fire;
    for (size_t i = 0; i < t.size(); ++i) {
        float time = TimeOf(i);
        float f0 = 42.0f * (1.0f + 0.04f * std::sin(kTwoPi * time) + 0.015f * std::sin(kTwoPi * 3 * time));
        float y = lp(Saw(p.Advance(f0)) + 0.4f * Square(fire.Advance(f0 * 2), 0.3f));
        y *= 0.8f + 0.2f * Sine(std::fmod(time * f0 * 0.5f, 1.0f));
        t[i] = y + rumble(n()) * 0.5f;
    }
    return t;
}

// A tune from a note list: MIDI numbers (0 = rest), `beat` seconds a note.
Track Melody(std::initializer_list<int> notes, float beat, float tau, std::initializer_list<float> harmonics) {
    Track t;
    int k = 0;
    for (int note : notes) {
        if (note > 0)
            MixInto(t, Tone(MidiHz(static_cast<float>(note)), beat * 1.5f, 0.01f, tau, harmonics), beat * static_cast<float>(k));
        ++k;
    }
    MixInto(t, Silence(beat * static_cast<float>(k)), 0);
    return t;
}

Track RadioTune() {  // a little waltz through a small speaker, with hiss, crackle and a slow fade in and out
    Track t = Melody({67, 0, 72, 76, 0, 74, 72, 0, 74, 76, 0, 79, 76, 0, 74, 72, 0, 69, 71, 0, 72, 74, 0, 0},
                     1.0f / 3.0f, 0.25f, {1.0f, 0.5f, 0.3f, 0.15f});
    Track bass = Melody({48, 0, 0, 43, 0, 0, 45, 0, 0, 43, 0, 0, 48, 0, 0, 41, 0, 0, 43, 0, 0, 48, 0, 0},
                        1.0f / 3.0f, 0.4f, {1.0f, 0.3f});
    MixInto(t, bass, 0, 0.6f);
    t.resize(static_cast<size_t>(Samples(8.05f)), 0.0f);
    Noise n(351);
    Biquad hp, lp;
    hp.HighPass(350, 0.7f);
    lp.LowPass(3000, 0.7f);
    for (size_t i = 0; i < t.size(); ++i) {
        float time = TimeOf(i);
        float am = 1.0f + 0.15f * std::sin(kTwoPi * 0.5f * time);
        float pop = std::fabs(n()) > 0.9995f ? n() * 0.8f : 0.0f;
        t[i] = lp(hp(t[i] * 0.5f * am)) + n() * 0.04f + pop;
    }
    return t;
}

Track WinTune() {  // a bright, cheerful loop for the win screen
    Track t = Melody({67, 71, 74, 79, 78, 74, 76, 78, 79, 0, 74, 0, 72, 76, 79, 84, 83, 79, 81, 83, 79, 0, 0, 0},
                     0.25f, 0.18f, {1.0f, 0.35f, 0.1f});
    Track bass = Melody({43, 0, 0, 0, 50, 0, 0, 0, 48, 0, 0, 0, 45, 0, 0, 0, 50, 0, 0, 0, 43, 0, 0, 0}, 0.25f, 0.35f,
                        {1.0f, 0.4f});
    MixInto(t, bass, 0, 0.5f);
    t.resize(static_cast<size_t>(Samples(6.05f)), 0.0f);
    return t;
}

Track Wind() {  // gusting wind
    const float len = 4.05f;
    Track t = Silence(len);
    Noise n(361);
    Biquad bp;
    for (size_t i = 0; i < t.size(); ++i) {
        float time = TimeOf(i);
        if (i % 32 == 0) bp.BandPass(400 + 250 * std::sin(kTwoPi * time / 4) + 120 * std::sin(kTwoPi * 0.75f * time), 2);
        t[i] = bp(n()) * (0.6f + 0.4f * std::sin(kTwoPi * time / 4 + 1));
    }
    return t;
}

Track NightAmbience() {  // two crickets over a faint breeze
    const float len = 4.05f;
    Track t = Silence(len);
    Noise n(371);
    OnePole breeze(300);
    for (size_t i = 0; i < t.size(); ++i) {
        float time = TimeOf(i), y = breeze(n()) * 0.6f;
        float c1 = std::fmod(time, 0.6f), c2 = std::fmod(time + 0.23f, 0.85f);
        if (c1 < 0.1f) y += 0.5f * std::sin(kTwoPi * 4400 * time) * std::fmax(0.0f, std::sin(kTwoPi * 30 * c1));
        if (c2 < 0.13f) y += 0.35f * std::sin(kTwoPi * 4900 * time) * std::fmax(0.0f, std::sin(kTwoPi * 23 * c2));
        t[i] = y;
    }
    return t;
}

Track River() {  // water running over stones: a low rush with gurgles drifting through it
    const float len = 4.05f;
    Track t = Silence(len);
    Noise n(381);
    OnePole rush(700);
    Biquad gurgle;
    for (size_t i = 0; i < t.size(); ++i) {
        float time = TimeOf(i);
        if (i % 32 == 0) gurgle.BandPass(500 + 300 * std::sin(kTwoPi * 1.3f * time) + 180 * std::sin(kTwoPi * 3.1f * time), 6);
        float swell = 0.8f + 0.2f * std::sin(kTwoPi * time / len);
        t[i] = (rush(n()) * 0.7f + gurgle(n()) * 0.5f) * swell;
    }
    return t;
}

Track Campfire() {  // a low roar of flame with the crackle and pop of burning wood
    const float len = 4.05f;
    Track t = Silence(len);
    Noise n(391);
    OnePole roar(250);
    for (size_t i = 0; i < t.size(); ++i) t[i] = roar(n()) * 0.5f;
    Scatter(t, 60, 0.0f, len - 0.05f, 1800, 5200, 0.5f, 397);
    Scatter(t, 8, 0.0f, len - 0.1f, 500, 1200, 0.9f, 401);
    return t;
}

}  // namespace

void AddSynthesisedSounds(SoundBank& bank) {
    // One-shot resources.
    bank.Add("doorOpen", DoorOpen);
    bank.Add("doorClose", DoorClose);
    bank.Add("SoundDoor2", SoundDoor2);
    bank.Add("OpenMetal", OpenMetal);
    bank.Add("safeclick", SafeClick);
    bank.Add("soundBeep", SoundBeep);
    bank.Add("openCode", OpenCode);
    bank.Add("SoundCabinet", SoundCabinet);
    bank.Add("metalhit", MetalHit);
    bank.Add("SoundPut", SoundPut);
    bank.Add("breakwood", BreakWood);
    bank.Add("wallBreak", WallBreak);
    bank.Add("SoundDoorCrash", DoorCrash);
    bank.Add("SoundBoxCrash", BoxCrash);
    bank.Add("SoundBoxCrash2", BoxCrash2);
    bank.Add("kickSound", KickSound);
    bank.Add("SoundDropMe", SoundDropMe);
    bank.Add("electricsound", ElectricSound);
    bank.Add("SoundElectricalReset", ElectricalReset);
    bank.Add("SoundComplete", SoundComplete);
    bank.Add("SoundDrink", SoundDrink);
    bank.Add("deadman", Deadman);
    bank.Add("SoundSvist", SoundSvist);
    bank.Add("soundDogVoice", DogVoice);
    bank.Add("soundDogAttack", DogAttack);
    bank.Add("SoundDogs", SoundDogs);
    bank.Add("SoundGrannyLaught1", GrannyLaugh1);
    bank.Add("SoundGrannyLaught2", GrannyLaugh2);
    bank.Add("SoundGrandpaLaught1", GrandpaLaugh);
    bank.Add("SoundDeathMe", DeathMe);
    // Clips for the scenes' own sources: the player's steps, the hunters' and the dog's walking loops,
    // the radio, the car, the dragged camera, the fly-in wind, the win screen.
    bank.Add("footstep1", [] { return Footstep(95, 700, 401); });
    bank.Add("footstep2", [] { return Footstep(110, 900, 405); });
    bank.Add("footstep3", [] { return Footstep(85, 600, 409); });
    bank.Add("footstep4", [] { return Footstep(120, 1100, 413); });
    bank.Add("jump", Jump);
    bank.Add("land", Land);
    bank.Add("stepsHuman", StepsHuman, true);
    bank.Add("stepsDog", StepsDog, true);
    bank.Add("drag", Drag, true);
    bank.Add("carEngine", CarEngine, true);
    bank.Add("radioTune", RadioTune, true);
    bank.Add("winTune", WinTune, true);
    bank.Add("wind", Wind, true);
    bank.Add("nightAmbience", NightAmbience, true);
    bank.Add("river", River, true);
    bank.Add("campfire", Campfire, true);
}

}  // namespace hush
