#pragma once
// The blocks of the line as the set-up file stores them, taken at one moment, with what puts
// them back. An editor of the line's blocks changes them in place while it is open (its tables
// and the set-up views show the current values, its buttons retune other blocks); the snapshot
// of its opening tells whether the line changed at all, and puts back every block that changed,
// the target and the stripper at the head of the line included. Each value goes back into the
// block object that held it (windows keep pointers to the blocks), as it was to the last bit,
// together with what the file leaves out of it (a fit range not in use, the curve a file gave).

#include <memory>
#include <string>
#include <vector>

class BLOCK;
class LineWatch;

class LineSnapshot {
 public:
  // The line as it is now.
  LineSnapshot();
  ~LineSnapshot();
  LineSnapshot(const LineSnapshot&) = delete;
  LineSnapshot& operator=(const LineSnapshot&) = delete;

  // True when some stored value of a block differs from the snapshot, or a block of the snapshot
  // went or another one came.
  bool LineDiffers() const;

  // Puts every block whose stored values differ back as it was, then what the line derives from
  // its blocks (the sections, the setting fragment's charge states, the cumulative matrices); true
  // when a block was put back. A line whose blocks came or went is left as it is.
  bool Restore();

 private:
  struct Part;

  bool SameBlocks() const;

  std::vector<Part> parts_;           // the head of the line, then each block after the stripper
  std::vector<const BLOCK*> blocks_;  // of the line, in order
  std::unique_ptr<LineWatch> watch_;
  bool blocksWent_ = false;
};
