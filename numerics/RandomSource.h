#pragma once
// The source behind every random number of the program. The program's own source is the
// minimal standard generator of numerics/RandomNumbers.h (seeded from the clock now and then);
// a test or a benchmark installs a source of its own for a scope, a fixed-seed generator that
// never looks at the clock or a scripted sequence, and every sampler (UniformRandom,
// GaussRandom, the straggling samplers, the Monte Carlo tracker) draws from it.

#include <cstdint>

class RandomSource {
 public:
  virtual ~RandomSource() = default;
  // A uniform number in (0, 1).
  virtual double Uniform() = 0;
  // A uniform integer 0..32767 (the 15-bit generator of the Monte Carlo pre-run).
  virtual int Uniform15() = 0;
  // The sum of the next n uniform numbers, added in the order drawn (the Gaussian sampler's
  // twelve in one call).
  virtual double SumOfUniforms(int n);
};

// The minimal standard multiplicative generator (Park and Miller, Commun. ACM 31 (1988) 1192)
// with the XOR mask of the program's generator, and the 15-bit linear congruential generator
// of the C standard's example (next = next x 1103515245 + 12345, bits 16..30). Same seeds,
// same numbers as the program's own generators; no reseeding from the clock.
class FixedSeedRandomSource : public RandomSource {
 public:
  explicit FixedSeedRandomSource(std::int32_t seed = 13, std::uint32_t seed15 = 1)
      : seed_(seed), seed15_(seed15) {}
  double Uniform() override;
  int Uniform15() override;
  double SumOfUniforms(int n) override;

 private:
  std::int32_t seed_;
  std::uint32_t seed15_;
};

// One step of the minimal standard generator on a stored (masked) seed; returns the number.
double NextMinimalStandard(std::int32_t& storedSeed);
// One step of the 15-bit generator; returns 0..32767.
int NextFifteenBit(std::uint32_t& state);

// The source the samplers draw from now (the program's own when none is installed).
RandomSource& CurrentRandomSource();

// Installs a source for the lifetime of this object and restores the previous one after.
class ScopedRandomSource {
 public:
  explicit ScopedRandomSource(RandomSource& source);
  ~ScopedRandomSource();
  ScopedRandomSource(const ScopedRandomSource&) = delete;
  ScopedRandomSource& operator=(const ScopedRandomSource&) = delete;

 private:
  RandomSource* previous_;
};
