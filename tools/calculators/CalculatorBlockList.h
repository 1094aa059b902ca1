#pragma once
// The blocks of the separator line the physical calculator shows: the "After" entries (blocks
// whose reference energy can be the input) and the run of blocks behind the last optical
// element (detectors and degraders up to a Faraday cup) with the energy after each.

#include <array>
#include <string>
#include <vector>

class BLOCK;
class Celement;
class Compound;

// --- "After" entries ---
// From the stripper on, over active blocks, up to and including the first Faraday cup: the
// name of every block that is the stripper, has optics or has an optical block after it. Entry k
// is the k-th active block after the stripper.
std::vector<std::string> CalculatorAfterBlockNames();
// The k-th active block after the stripper (the stripper for 0; null past the end).
BLOCK* ActiveBlockAfterStripper(int k);
// The reference energy [MeV/u] at entry k for the ion with its charge Q at every stage.
double CalculatorAfterBlockEnergy(int k, const Celement& ion);

// --- The run behind the last optical element ---
struct CalculatorBlockRow {
  const Compound* material = nullptr;  // the block's material for a matter block
  // Energy after the block [MeV/u], total energy after it [MeV], energy lost in it [MeV],
  // mean charge behind it.
  std::array<std::string, 4> texts{" ", " ", " ", " "};
};

struct CalculatorListItem {
  std::string name;
  int type = 0;  // block type code (the picture of the row)
};

class CalculatorBlockRun {
 public:
  // Finds the run in the current line (once, when the window is set up).
  CalculatorBlockRun();

  BLOCK* FirstBlock() const { return first_; }
  int RowCount() const { return static_cast<int>(rows_.size()); }
  const CalculatorBlockRow& Row(int i) const { return rows_[static_cast<std::size_t>(i)]; }
  // The block of row i (null past the run).
  BLOCK* BlockOfRow(int i) const;
  // The block is one of the run: from the first listed block on up to where the run was found.
  bool Holds(const BLOCK& block) const;

  // Hands the energy E [MeV/u] from block to block through the run's matter blocks.
  void ComputeRows(const Celement& ion, double E);
  // The rows of the list in line order: block name and type.
  std::vector<CalculatorListItem> ListItems() const;
  // Column text of list item n (columns 1 to 5), empty for a block without values.
  std::string ItemText(int item, int column) const;
  // The rows of the printed table: for every block of the run with a layer of matter, its name
  // and the texts of columns 1 to 5.
  std::vector<std::array<std::string, 6>> PrintedRows() const;

 private:
  BLOCK* start_ = nullptr;  // the Faraday cup or the last block, where the backward walk begins
  BLOCK* first_ = nullptr;
  std::vector<CalculatorBlockRow> rows_;
};
