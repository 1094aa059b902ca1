#pragma once
// The mutations of our own fuzz runner (builds without libFuzzer): one to five random edits
// stacked on a seed, of the kinds that break file readers: flipped bits and bytes, pieces cut,
// repeated or put elsewhere, numbers replaced by extreme ones (as text and as binary
// integers), lines repeated or dropped, the file cut short.

#include <cstdint>
#include <random>
#include <string>

namespace fuzz {

class Mutator {
 public:
  explicit Mutator(std::uint64_t seed) : random_(seed) {}

  // A mutant of input no longer than maxSize bytes.
  std::string Mutate(const std::string& input, std::size_t maxSize);

 private:
  std::size_t Below(std::size_t limit);  // uniform in 0 .. limit - 1 (0 for a limit of 0)
  void MutateOnce(std::string& text);
  void ReplaceNumber(std::string& text);
  void PutBinaryInteger(std::string& text);
  void CopyLine(std::string& text, bool dropInstead);

  std::mt19937_64 random_;
};

}  // namespace fuzz
