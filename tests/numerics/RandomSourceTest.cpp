#include "numerics/RandomSource.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "numerics/RandomNumbers.h"

namespace {

// A scripted source: the uniform numbers it is given, in turn.
class ScriptedSource : public RandomSource {
 public:
  explicit ScriptedSource(std::vector<double> values) : values_(std::move(values)) {}
  double Uniform() override { return values_[next_++ % values_.size()]; }
  int Uniform15() override { return 7; }

 private:
  std::vector<double> values_;
  std::size_t next_ = 0;
};

TEST(RandomSource, FixedSeedGivesTheProgramsNumbers) {
  // Seed 13 is the program's start: the same first draws as the program's own generator.
  ResetRandomGenerator();
  FixedSeedRandomSource fixed(13);
  for (int i = 0; i < 5; ++i) EXPECT_DOUBLE_EQ(fixed.Uniform(), UniformRandom());
  // The 15-bit generator of the C standard's example, from seed 1.
  FixedSeedRandomSource fifteen(13, 1);
  EXPECT_EQ(fifteen.Uniform15(), 16838);
  EXPECT_EQ(fifteen.Uniform15(), 5758);
  EXPECT_EQ(fifteen.Uniform15(), 10113);
  ResetRandomGenerator();
}

TEST(RandomSource, InstalledSourceFeedsEverySamplerAndIsRestored) {
  ResetRandomGenerator();
  {
    ScriptedSource scripted({0.5});
    ScopedRandomSource scope(scripted);
    EXPECT_DOUBLE_EQ(UniformRandom(), 0.5);
    EXPECT_DOUBLE_EQ(GaussRandom(3.0, 2.0), 3.0);  // twelve halves minus six: 0
    EXPECT_EQ(Random15(), 7);
    EXPECT_EQ(RandomGenerator.seed, 13);  // the program's generator was not touched
  }
  EXPECT_DOUBLE_EQ(UniformRandom(), 0.24261743074404887);
  ResetRandomGenerator();
}

TEST(RandomSource, TwoRunsWithTheSameSeedAgree) {
  FixedSeedRandomSource a(4711);
  FixedSeedRandomSource b(4711);
  std::vector<double> first;
  {
    ScopedRandomSource scope(a);
    for (int i = 0; i < 100; ++i) first.push_back(GaussRandom(0.0, 1.0));
  }
  ScopedRandomSource scope(b);
  for (int i = 0; i < 100; ++i) EXPECT_DOUBLE_EQ(GaussRandom(0.0, 1.0), first[static_cast<std::size_t>(i)]);
}

}  // namespace

// The generator's steps are Schrage's form of 16807 x seed mod (2^31 - 1) (Park and Miller,
// Commun. ACM 31 (1988) 1192) for every stored seed: those of the cycle and those outside it
// (0, negative, 2^31 - 1), and along a long run. The ten-thousandth seed from 1 is
// 1043618065, the published check of the generator.
TEST(RandomSource, EveryStepIsTheMinimalStandardOne) {
  constexpr std::int32_t kMask = 123459876;
  auto schrage = [](std::int32_t seed) {
    const std::int32_t k = seed / 127773;
    seed = 16807 * (seed - k * 127773) - 2836 * k;
    return seed < 0 ? seed + 2147483647 : seed;
  };
  for (std::int32_t seed : {0, 1, 2, 127773, 2147483646, 2147483647, -1, -2147483647 - 1, 4711, -4711}) {
    std::int32_t stored = seed ^ kMask;
    const double u = NextMinimalStandard(stored);
    EXPECT_EQ(stored ^ kMask, schrage(seed)) << seed;
    EXPECT_EQ(u, schrage(seed) * (1.0 / 2147483647)) << seed;
  }
  std::int32_t stored = 1 ^ kMask;
  std::int32_t reference = 1;
  for (int i = 0; i < 10000; ++i) {
    NextMinimalStandard(stored);
    reference = schrage(reference);
    ASSERT_EQ(stored ^ kMask, reference) << i;
  }
  EXPECT_EQ(reference, 1043618065);
}

// The Gaussian sampler takes its twelve uniform numbers in one call: the same numbers, added in
// the same order, as twelve single draws of a twin generator, for the fixed-seed source and
// for a source that only gives single numbers.
TEST(RandomSource, GaussianDrawsTwelveNumbersInTurn) {
  FixedSeedRandomSource fixed(4711);
  FixedSeedRandomSource twin(4711);
  ScriptedSource scripted({0.1, 0.7, 0.3, 0.95});
  ScriptedSource scriptedTwin({0.1, 0.7, 0.3, 0.95});
  for (auto [source, reference] : {std::pair<RandomSource*, RandomSource*>{&fixed, &twin},
                                   std::pair<RandomSource*, RandomSource*>{&scripted, &scriptedTwin}}) {
    ScopedRandomSource scope(*source);
    for (int k = 0; k < 50; ++k) {
      double sum = 0.0;
      for (int i = 0; i < 12; ++i) sum += reference->Uniform();
      EXPECT_EQ(GaussRandom(2.0, 0.5), 2.0 + 0.5 * (sum - 6.0)) << k;
    }
  }
}
