#include "numerics/RandomSource.h"

#include <gtest/gtest.h>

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
