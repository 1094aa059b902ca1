#pragma once
// The split between the two decay branches that an isotope-table code names (alpha and beta+,
// beta- and beta-delayed neutrons, ...): BranchingRatioTable holds, per nuclide, the share of
// the first branch (0..1); a nuclide without a value splits 50 : 50. The element listing shows
// every isotope of an element the chart knows with its branches, half-life and abundance.

#include <filesystem>
#include <string>
#include <vector>

#include "physics/MassTable.h"

// The decay-branching table ("branching_ratio.lbase"); no owner, no filling on demand.
extern s_me_table BranchingRatioTable;

// The names of the two branches of an isotope-table code (eight characters, blank-padded);
// second is empty for a code with one branch. Codes outside 0..18 name "Unbound" alone.
struct DecayBranchNames {
  std::string first;
  std::string second;
  bool HasTwo() const { return !second.empty(); }
};
DecayBranchNames DecayBranchesOf(int code);

// The first branch's share [0..1] of a stored value: 0.5 for none (-777), else limited to 0..1.
double FirstBranchShare(double stored);
// The stored share of (A, Z) by that rule.
double FirstBranchShareOf(int A, int Z);

// The text lines of the isotopes of element Z whose isotope-table code is neither 0 nor 15 (nor
// outside 1..18), in increasing A: branches with their shares [%], the half-life [s] of the
// database or the estimates, the abundance [%] of a stable isotope.
std::vector<std::string> ElementBranchListing(int Z);
