#pragma once
// Secondary reactions in the production target: the chain of reactions of the nuclei of a
// window of the chart followed through the target in thin slices, condensed into correction
// curves (yield with secondary reactions over primary yield, against the target thickness)
// that the table keeps, the curves of the reaction-fragments plot and the report
// "contribution.txt".

#include <array>
#include <memory>
#include <vector>

#include "models/Ccross.h"
#include "models/SecondaryReactionTable.h"
#include "platform/win/MessageBox.h"

class Compound;

// Calculation modes.
enum SecondaryReactionMode {
  kSecondaryCurrentNucleus = 0,  // the current nucleus (batch commands)
  kSecondaryArea = 1,            // every nucleus between two corners (area calculations)
  kSecondaryPlot = 2,            // the current nucleus with the plot curves and the report
};

// The five curves, in order: total output, primary output, secondary output, lost nuclei,
// output without corrections.
inline constexpr int kSecondaryCurveCount = 5;
using SecondaryCurveSet = std::array<std::unique_ptr<distribution>, kSecondaryCurveCount>;

// The curves of the current nucleus and the same summed over every nucleus of the last
// calculation, over the target thickness [mg/cm2] with "NPsecondary_reactions" / 2 intervals.
extern SecondaryCurveSet SecondaryReactionCurves;
extern SecondaryCurveSet SecondaryReactionSums;
// The contributions to the current nucleus of the last plot calculation (cross section
// column: the contribution).
extern std::vector<Ccross> ContributionList;

// Fills the table. Returns -1 after a stop (the table cleared), otherwise the size of the
// window, (Nmax - Nmin + 1) (Zmax - Zmin + 1). rowCount receives the number of rows with the
// beam's; null corners default to the projectile and the current nucleus.
int SecondaryReactionsCalculation(Base_SR& table, win::HWND owner, const Compound& material,
                                  int mode, int& rowCount, const Celement* corner1,
                                  const Celement* corner2);

// Curves and contributions freed (tests, and the set-up reset).
void ResetSecondaryReactionCurves();
