#pragma once
// The blocks after the stripper as the set-up file stores them, taken at one moment: an editor
// that changes blocks in place compares the snapshot of its opening with the line at its close
// to know whether the line, and so the results calculated on it, changed at all.

#include <string>

class LineSnapshot {
 public:
  // The line as it is now.
  LineSnapshot();

  // True when some stored value of a block after the stripper differs from the snapshot, or
  // blocks came or went.
  bool LineDiffers() const;

 private:
  std::string text_;
};
