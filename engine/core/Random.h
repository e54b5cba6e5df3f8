#pragma once
// The one seedable random source of the game. Every random choice in game code goes through
// here, so a run with the same seed and the same input replays exactly.
#include <cstdint>

namespace hamroll {

class Random {
public:
    static void Seed(uint64_t seed);
    static uint64_t CurrentSeed();
    // Integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // Float in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);
    // Float in [0, 1].
    static float Value();
    static uint64_t Next();
};

}  // namespace hamroll
