/*
 * Draws numbers from one shared Mersenne Twister and hands out separate generators, which follow
 * either a stored seed or the clock.
 */
#include "platform/core/Random.h"

#include <chrono>

namespace hush {

std::optional<std::uint32_t> Random::fixedSeed_;

namespace {
std::uint32_t ClockSeed() {
    return static_cast<std::uint32_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count());
}
std::uint32_t& FreshCounter() {
    static std::uint32_t counter = 0;
    return counter;
}
}  // namespace

std::mt19937& Random::Generator() {
    static std::mt19937 generator(ClockSeed());
    return generator;
}

void Random::Seed(std::uint32_t seed) {
    fixedSeed_ = seed;
    // Restarting the count makes the same seed yield the same series of fresh generators again.
    FreshCounter() = 0;
    Generator().seed(seed);
}

void Random::SeedFromClock() {
    fixedSeed_.reset();
    Generator().seed(ClockSeed());
}

int Random::Range(int minInclusive, int maxExclusive) {
    // The distribution requires min <= max; past this check, maxExclusive - 1 cannot overflow
    // either.
    if (maxExclusive <= minInclusive) return minInclusive;
    std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
    return d(Generator());
}

float Random::Range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    std::uniform_real_distribution<float> d(minInclusive, maxInclusive);
    return d(Generator());
}

std::mt19937 Random::FreshFromClock() {
    if (fixedSeed_) {
        std::seed_seq seq{*fixedSeed_, ++FreshCounter()};
        return std::mt19937(seq);
    }
    // Multiplying by an odd constant keeps different counts different, so two generators made on
    // the same clock reading still get different seeds.
    return std::mt19937(ClockSeed() ^ (++FreshCounter() * 2654435761u));
}

}  // namespace hush
