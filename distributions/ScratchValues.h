#pragma once
// Working values of one computation on a distribution: on the stack up to a few dozen values
// (the common sizes), on the heap beyond, so that the inner loops of the cascade and of the
// transport allocate nothing for them.

#include <cstddef>
#include <vector>

// 72 values on the stack hold the point counts of the cascade (33) and of most transport
// distributions.
template <std::size_t kOnStack = 72>
class ScratchValues {
 public:
  explicit ScratchValues(std::size_t count) {
    if (count > kOnStack) onHeap_.resize(count);
    data_ = count > kOnStack ? onHeap_.data() : onStack_;
  }
  ScratchValues(const ScratchValues&) = delete;
  ScratchValues& operator=(const ScratchValues&) = delete;

  double* data() { return data_; }
  double& operator[](std::size_t i) { return data_[i]; }

 private:
  double onStack_[kOnStack];
  std::vector<double> onHeap_;
  double* data_;
};
