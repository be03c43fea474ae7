// The synthesised clips: each is real sound, of the kind its name promises.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>

#include "platform/audio/SoundBank.h"

using namespace hush;

namespace {

// Power-weighted spectral centroid (Hz) of the loudest 2048-sample stretch of a clip: where its energy lies.
double Centroid(const AudioClip& c) {
    // A clip shorter than 2048 samples is analysed whole: n shrinks to its size and the search
    // below makes a single pass at start 0.
    const size_t n = std::min<size_t>(2048, c.samples.size());
    size_t best = 0;
    // Starts below zero so that even a silent stretch, with energy 0, replaces it.
    double bestEnergy = -1;
    // Stretches overlap by half (starts 0, 1024, 2048 and so on for n = 2048), so a short burst
    // cut by the edge of one stretch lies well inside the next.
    for (size_t start = 0; start + n <= c.samples.size(); start += n / 2) {
        double e = 0;
        for (size_t i = 0; i < n; ++i) e += double(c.samples[start + i]) * c.samples[start + i];
        if (e > bestEnergy) bestEnergy = e, best = start;
    }
    double weighted = 0, total = 0;
    // Starting at 1 leaves out bin 0, the constant offset, which is no sound. At 22050 Hz and n =
    // 2048 a bin is about 10.8 Hz wide, so the odd bins sample the spectrum about every 21.5 Hz,
    // up to just under half the sample rate.
    for (size_t k = 1; k < n / 2; k += 2) {  // every other bin is plenty for a centroid
        std::complex<double> acc = 0;
        const double w = -2.0 * M_PI * double(k) / double(n);
        for (size_t i = 0; i < n; ++i) acc += double(c.samples[best + i]) * std::polar(1.0, w * double(i));
        // std::norm is the squared magnitude, so each frequency is weighted by power and a strong
        // tone outweighs a wide, faint hiss.
        const double mag = std::norm(acc), hz = double(k) * c.sampleRate / double(n);
        weighted += mag * hz;
        total += mag;
    }
    return total > 0 ? weighted / total : 0;
}

TEST(SoundBank, ClipsSoundLikeWhatTheyAre) {
    struct Case {
        const char* clip;
        double lo, hi;  // where most of its sound lies, Hz
    } cases[] = {
        {"soundBeep", 950, 1100},       // a 1 kHz beep
        {"SoundSvist", 1200, 3000},     // a whistle
        {"carEngine", 0, 300},          // a low drone
        {"kickSound", 0, 300},          // a body blow
        {"wallBreak", 0, 300},          // heavy rubble
        {"electricsound", 1000, 9000},  // a crackling zap
        {"soundDogVoice", 400, 1200},   // barks
        {"SoundGrandpaLaught1", 200, 900},
    };
    for (const Case& c : cases) {
        const AudioClip* clip = SoundBank::Instance().Get(c.clip);
        ASSERT_NE(clip, nullptr) << c.clip;
        const double centroid = Centroid(*clip);
        EXPECT_GE(centroid, c.lo) << c.clip;
        EXPECT_LE(centroid, c.hi) << c.clip;
    }
}

TEST(SoundBank, EveryClipIsNonSilentAndLoopingClipsHaveNoClickAtTheSeam) {
    for (const std::string& name : SoundBank::Instance().Names()) {
        const AudioClip* c = SoundBank::Instance().Get(name);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->name, name);
        EXPECT_EQ(c->sampleRate, 22050);
        EXPECT_GT(c->length(), 0.1f) << name;
        EXPECT_LT(c->length(), 10.0f) << name;
        int peak = 0, maxStep = 0;
        for (size_t i = 0; i < c->samples.size(); ++i) {
            peak = std::max(peak, std::abs(int(c->samples[i])));
            // Samples are widened to int before subtracting, as the step between two 16-bit
            // extremes does not fit in 16 bits.
            if (i) maxStep = std::max(maxStep, std::abs(int(c->samples[i]) - c->samples[i - 1]));
        }
        EXPECT_GT(peak, 25000) << name << " is normalised";
        if (c->loopable) {
            // Looping puts the first sample right after the last, so that step may be no larger
            // than the largest one already inside the clip.
            const int seam = std::abs(int(c->samples.front()) - int(c->samples.back()));
            EXPECT_LE(seam, maxStep) << name << " jumps where it loops";
        } else {
            EXPECT_LT(std::abs(int(c->samples.front())), 2000) << name << " starts with a click";
            EXPECT_LT(std::abs(int(c->samples.back())), 2000) << name << " ends with a click";
        }
    }
    EXPECT_EQ(SoundBank::Instance().Get("Sound/doorOpen"), nullptr) << "clips are named, not paths";
    EXPECT_EQ(SoundBank::Instance().Get("dooropen"), nullptr) << "names are case-sensitive";
}

TEST(SoundBank, AClipIsMadeOnceAndShared) {
    const AudioClip* a = SoundBank::Instance().Get("radioTune");
    EXPECT_EQ(SoundBank::Instance().Get("radioTune"), a);
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->loopable);
    EXPECT_NEAR(a->length(), 8.0f, 0.01f);
}

}  // namespace
