/*
 * Decides by row number which edits the line's head permits, and picks the notice for special
 * block types.
 */
#include "separator/editing/LineEditRules.h"

#include "separator/BlockTypes.h"

// Row 1 accepts an insertion after it (1 >= 1) but not before it (0 >= 1).
bool InsertAllowed(int row, bool before) { return row - (before ? 1 : 0) >= 1; }

// Row 2 may move down but not up, where it would displace row 1.
bool MoveAllowed(int row, bool up) { return row - (up ? 1 : 0) > 1; }

bool DeleteAllowed(int row) { return row > 1; }

const InsertNotice* InsertNoticeFor(int type) {
  static constexpr InsertNotice kGasFilled{
      "Gas-filled separator is still under construction.\n\rSorry for this inconvenience.", "ORSO++ attention!!"};
  static constexpr InsertNotice kMonteCarloOnly{
      "Memo: The Solenoid block && RF-buncher are effective in the Monte Carlo transmission mode",
      "ORSO++ attention!!"};
  switch (type) {
    case kBlockGasFilled: return &kGasFilled;
    case kBlockBuncher:
    case kBlockSolenoid: return &kMonteCarloOnly;
    default: return nullptr;
  }
}
