#pragma once
// The engine's random generator: one per process, seeded from the clock unless a seed is given (--seed).
#include <cstdint>
#include <optional>
#include <random>

namespace hush {

class Random {
public:
    static void Seed(std::uint32_t seed);
    // Drops a fixed seed: the generator and fresh generators go back to the clock.
    static void SeedFromClock();
    // Integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // Float in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);
    static float value() { return Range(0.0f, 1.0f); }
    // A fresh generator "seeded from the clock"; with a fixed seed, seeded from that seed's sequence instead.
    static std::mt19937 FreshFromClock();
    static std::mt19937& Generator();

private:
    static std::optional<std::uint32_t> fixedSeed_;
};

}  // namespace hush
