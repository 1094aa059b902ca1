#pragma once
// The map from the blocks of the line to the columns of a result row. A row holds nine head
// columns (rates, mechanism, cross sections, total transmission, energy behind the target),
// then, for the first block and every available block in beam order, that block's columns:
// its transmission first, then its component factors and, for matter blocks, its own factors.
// The map gives each column its title, number format and whether it is in use for the current
// line and settings; each block keeps its first column and column count.

#include <cstdint>
#include <string>
#include <vector>

class BLOCK;

// Column states.
enum ColumnState {
  kColumnHead = 0,      // initial state of the head columns
  kColumnLeading = 1,   // a block's first column, block in use
  kColumnInUse = 2,
  kColumnNotInUse = 3,  // not in use for this line or these settings
  kColumnText = 4,      // the text column "Reaction"
};

inline constexpr int kHeadColumns = 9;
inline constexpr int kColumnDescriptors = 21;

// Head columns of a row.
enum HeadColumn {
  kColumnRate = 0,
  kColumnReactionTotal = 1,
  kColumnMechanism = 2,
  kColumnAllReactionsTotal = 3,
  kColumnCrossSectionTarget = 4,
  kColumnCrossSectionStripper = 5,
  kColumnTotalTransmission = 6,
  kColumnEnergyAfterTarget = 7,
  kColumnEnergyDeviation = 8,
};

// Columns of a block, as offsets from its first column c (fractions 0..1); c+5 to c+7 only for
// blocks of matter.
enum BlockColumnOffset {
  kColumnBlockTransmission = 0,
  kColumnXSpace = 1,
  kColumnYSpace = 2,
  kColumnXAngular = 3,
  kColumnYAngular = 4,
  kColumnUnreacted = 5,
  kColumnChargeRatio = 6,
  kColumnUnstopped = 7,
};

struct ColumnDescriptor {
  const char* title;
  const char* format;
  bool percent;
  int initialState;
  bool secondFlag;
};

// Descriptor k (0..20): 0..8 block columns, 9..17 head columns, 18..20 the delay block's.
const ColumnDescriptor& GetColumnDescriptor(int k);
// Columns a block of that type owns: target 9; stripper, wedge, material, gas-filled separator
// and delay block 8; Faraday cup 2; every other type 5.
int ColumnCountOfType(int type);

struct ColumnRecord {
  std::string blockName;  // the block's name when the map was built; empty for head columns
  const char* title = "";
  const char* format = "";
  bool percent = false;
  int state = kColumnHead;
  bool secondFlag = false;
};

class CalcBlock {
 public:
  // Builds the map of the current line.
  CalcBlock();
  CalcBlock(const CalcBlock&) = delete;
  CalcBlock& operator=(const CalcBlock&) = delete;
  ~CalcBlock() = default;

  void Release();
  void Build();
  void Rebuild();
  // After any change of the line or the settings: the map of the current line; true.
  bool Refresh();
  // The in-use state of every column for the current line and settings.
  void UpdateStates();

  // The length of a result row.
  int GetCount() const { return static_cast<int>(columns_.size()); }
  // The first block and every available block.
  int GetBlockCount() const { return blockCount_; }
  // The first column of the first Faraday cup; -1 when there is none.
  int GetFaradayCupColumn() const { return faradayCupColumn_; }
  const ColumnRecord& GetColumn(int i) const { return columns_.at(static_cast<std::size_t>(i)); }
  // Entry 0: 9 (the head), then one entry per block of the map.
  const std::vector<std::uint8_t>& GetColumnCounts() const { return columnCounts_; }

 private:
  void SetState(const BLOCK* b, int offset, int state);
  void SetInUse(const BLOCK* b, int offset, bool inUse);
  void UpdateBlockStates(BLOCK* b, bool& chargeRatioShown);

  std::vector<ColumnRecord> columns_;
  int blockCount_ = 0;
  int faradayCupColumn_ = -1;
  std::vector<std::uint8_t> columnCounts_;
};

// Clears the loss counters of the target's four filter gates, of the first block and of every
// available block (before a Monte Carlo run).
void ResetLossCounters();
// Before every Monte Carlo ray: every block's x value becomes -777 (not reached).
void ResetBlocksMCValues();
