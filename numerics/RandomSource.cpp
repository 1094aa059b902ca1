#include "numerics/RandomSource.h"

#include "numerics/RandomNumbers.h"

namespace {

constexpr std::int32_t kMask = 123459876;
constexpr std::int32_t kMultiplier = 16807;
constexpr std::int32_t kModulus = 2147483647;  // 2^31 - 1
constexpr std::int32_t kQuotient = 127773;     // kModulus / kMultiplier
constexpr std::int32_t kRemainder = 2836;      // kModulus % kMultiplier
constexpr int kDrawsBeforeReseed = 10000000;

// The program's own source: the global generator state, reseeded from the clock every
// 10,000,000 draws, and its own 15-bit state.
class ProgramRandomSource : public RandomSource {
 public:
  double Uniform() override {
    if (RandomGenerator.drawCount++ > kDrawsBeforeReseed) {
      SeedRandom();
      RandomGenerator.drawCount = 0;
    }
    return NextMinimalStandard(RandomGenerator.seed);
  }
  int Uniform15() override { return NextFifteenBit(RandomGenerator.seed15); }
};

ProgramRandomSource programSource;
RandomSource* currentSource = &programSource;

}  // namespace

double NextMinimalStandard(std::int32_t& storedSeed) {
  std::int32_t seed = storedSeed ^ kMask;
  if (seed > 0 && seed < kModulus) {
    // 16807 * seed mod (2^31 - 1) in 64 bits: the product's high bits fold onto its low ones
    // (2^31 = 1 mod 2^31 - 1), without the division of Schrage's form; the same number.
    const std::uint64_t product = static_cast<std::uint64_t>(kMultiplier) * static_cast<std::uint64_t>(seed);
    std::uint64_t folded = (product & static_cast<std::uint64_t>(kModulus)) + (product >> 31);
    if (folded >= static_cast<std::uint64_t>(kModulus)) folded -= kModulus;
    seed = static_cast<std::int32_t>(folded);
  } else {
    // Schrage: 16807 * seed mod (2^31 - 1) without overflow, also for a seed outside the cycle.
    const std::int32_t k = seed / kQuotient;
    seed = kMultiplier * (seed - k * kQuotient) - kRemainder * k;
    if (seed < 0) seed += kModulus;
  }
  storedSeed = seed ^ kMask;
  return seed * (1.0 / kModulus);
}

int NextFifteenBit(std::uint32_t& state) {
  state = state * 1103515245u + 12345u;
  return static_cast<int>((state / 65536u) % 32768u);
}

double RandomSource::SumOfUniforms(int n) {
  double sum = 0.0;
  for (int i = 0; i < n; ++i) sum += Uniform();
  return sum;
}

double FixedSeedRandomSource::Uniform() { return NextMinimalStandard(seed_); }

double FixedSeedRandomSource::SumOfUniforms(int n) {
  double sum = 0.0;
  for (int i = 0; i < n; ++i) sum += NextMinimalStandard(seed_);
  return sum;
}

int FixedSeedRandomSource::Uniform15() { return NextFifteenBit(seed15_); }

RandomSource& CurrentRandomSource() { return *currentSource; }

ScopedRandomSource::ScopedRandomSource(RandomSource& source) : previous_(currentSource) {
  currentSource = &source;
}

ScopedRandomSource::~ScopedRandomSource() { currentSource = previous_; }
