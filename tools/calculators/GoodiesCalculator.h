#pragma once
// The Goodies window without its window: one nucleus with the charge states of the line,
// traced block by block (TraceAlongLine), shown at a chosen block of the line; its range and
// energy loss in two user materials at that energy; the losses inside the block when it is a
// layer; and the time of flight between two chosen layers: the nucleus's own, from its
// transported distributions along the way (TransportForFlight), when it reaches the stop layer;
// otherwise no time and a note of where it is lost.

#include <memory>
#include <string>
#include <vector>

#include "tools/calculators/CalculatorCells.h"

class BLOCK;
class Compound;
class Creglage;

// Value cells of the window.
inline constexpr int kGoodiesEnergy = 694;
inline constexpr int kGoodiesEnergySpread = 24870;
inline constexpr int kGoodiesBrho = 695;
inline constexpr int kGoodiesEnergyStraggling = 697;
inline constexpr int kGoodiesAngularStraggling = 696;
inline constexpr int kGoodiesVelocity = 698;
inline constexpr int kGoodiesBeta = 699;
inline constexpr int kGoodiesSurvival = 718;
inline constexpr int kGoodiesRangeMaterialName = 716;
inline constexpr int kGoodiesRangeMg = 701;
inline constexpr int kGoodiesRangeMicron = 702;
inline constexpr int kGoodiesLossMaterialName = 704;
inline constexpr int kGoodiesLoss = 705;
inline constexpr int kGoodiesIntoBlock = 708;
inline constexpr int kGoodiesBlockLoss = 709;
inline constexpr int kGoodiesBlockLossSpread = 24872;
inline constexpr int kGoodiesBlockEnergyStraggling = 710;
inline constexpr int kGoodiesBlockAngularStraggling = 711;
inline constexpr int kGoodiesBlockReactionLoss = 719;
inline constexpr int kGoodiesTimeOfFlight = 707;
inline constexpr int kGoodiesTimeSpread = 24871;
inline constexpr int kGoodiesLength = 714;
// Beside the time of flight: why there is none.
inline constexpr int kGoodiesFlightNote = 24874;
// The value cells in the order they are shown.
extern const int kGoodiesValueCells[20];

// "after <block>" for every active block from the stripper up to the first Faraday cup; entry k
// is the k-th active block after the stripper.
std::vector<std::string> GoodiesAfterBlockNames();
// The block of "after" entry k (the last block of the line when k runs past it).
BLOCK* GoodiesAfterBlock(int k);
// "into <block>" for a layer other than the stripper, else " ".
std::string GoodiesIntoText(const BLOCK* after);

// The layers between which a time of flight can be taken: the matter blocks other than the
// stripper, from the first block over active blocks up to the first Faraday cup.
std::vector<BLOCK*> GoodiesFlightBlocks();
// The entry a "Plots"/"TOF start" (or stop) value names: a block letter and the block's number
// among its type ("T1", "M7"); 0 when none matches.
int GoodiesFlightSelection(const std::vector<BLOCK*>& blocks, const std::string& value);

class GoodiesCalculator {
 public:
  // The two user materials start as copies of the kept ones.
  GoodiesCalculator();
  ~GoodiesCalculator();

  Compound& RangeMaterial() { return *rangeMaterial_; }
  Compound& LossMaterial() { return *lossMaterial_; }
  // Copies both materials back into the kept ones (Quit).
  void KeepMaterials() const;

  // The cells for the nucleus at "after" entry afterIndex, the time of flight between flight
  // entries start and stop (either order).
  CellTexts Compute(const Creglage& nucleus, int afterIndex, int start, int stop);
  // Four blanks in every value cell (a nucleus that is not valid).
  static CellTexts Blank();

 private:
  std::unique_ptr<Compound> rangeMaterial_;
  std::unique_ptr<Compound> lossMaterial_;
};
