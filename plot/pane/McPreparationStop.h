#pragma once
// Where the user stopped the preparation of a Monte Carlo run's isotopes (Esc, polled before
// each isotope of each step): the step, the isotope it was to take next and how many there were.

#include <algorithm>
#include <string>

#include "physics/EscapeKeyCheck.h"
#include "physics/FormatText.h"

class McPreparationStop {
 public:
  // Asked before isotope i of n of a step (step may be null: the preparation has one step): true,
  // and the place noted, when the user stopped the preparation (Esc, or a stop asked meanwhile).
  bool At(const char* step, int i, int n) {
    if (!PollStopRequest()) return false;
    stopped_ = true, step_ = step, isotope_ = i, count_ = n;
    return true;
  }
  bool Stopped() const { return stopped_; }
  // "the initialization of isotope 3 of 10 (20% done)", or without a step "isotope 3 of 10 (20%
  // done)".
  std::string Place() const {
    const std::string isotope = FormatText("isotope %d of %d (%d%% done)", isotope_ + 1, count_,
                                           100 * isotope_ / std::max(count_, 1));
    return step_ ? "the " + std::string(step_) + " of " + isotope : isotope;
  }

 private:
  bool stopped_ = false;
  const char* step_ = nullptr;
  int isotope_ = 0, count_ = 0;
};
