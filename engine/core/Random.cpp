/*
 * Produces random numbers from one process-wide generator state. Seeding only stores the seed and
 * marks the state stale; the next draw expands it into four words, so the same seed restarts the
 * same sequence. Integer, float and unit draws take their bits from Next, so one kind of draw
 * shifts what the others get afterwards.
 */
#include "engine/core/Random.h"

namespace hamroll {
namespace {
struct State { uint64_t seed = 0x4861'6D72'6F6C'6C21ull; uint64_t s[4]{}; bool ready = false; };
State& St() { static State st; return st; }

uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
void EnsureSeeded() {
    State& st = St();
    if (st.ready) return;
    uint64_t x = st.seed;
    for (auto& word : st.s) word = SplitMix(x);
    st.ready = true;
}
}  // namespace

void Random::Seed(uint64_t seed) {
    St().seed = seed;
    St().ready = false;
}

uint64_t Random::CurrentSeed() { return St().seed; }

uint64_t Random::Next() {  // xoshiro256**
    EnsureSeeded();
    auto& s = St().s;
    uint64_t result = Rotl(s[1] * 5, 7) * 9;
    uint64_t t = s[1] << 17;
    s[2] ^= s[0]; s[3] ^= s[1]; s[1] ^= s[2]; s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 45);
    return result;
}

int Random::Range(int minInclusive, int maxExclusive) {
    // An empty range returns before drawing, so it leaves the sequence where it was.
    if (maxExclusive <= minInclusive) return minInclusive;
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    // Modulo of 64 random bits: the bias is below 2^-32 for game-sized ranges, and the result is
    // the same on every platform.
    return minInclusive + static_cast<int>(Next() % span);
}

// The top 24 bits fit a float exactly, and dividing by 16777215 makes the largest draw exactly 1.
float Random::Value() { return static_cast<float>(Next() >> 40) / static_cast<float>((1ull << 24) - 1); }

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * Value();
}

}  // namespace hamroll
