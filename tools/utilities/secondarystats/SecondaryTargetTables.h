#pragma once
// Statistics of fragment production in one secondary target, over the lists of the nuclei that
// arrive there (parents) and of their products (daughters, each with its parent links), and the
// table of every link. Counting is stepwise so that a window can test Esc between the steps.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "transport/SecondaryTargetLists.h"

class Ccalc;
class D2matrix;

// The figures of one target; a step not computed (broken off) stays empty, and so does every
// figure while no calculation has reached the target since the results were cleared.
struct SecondaryTargetStatistics {
  bool calculated = false;
  std::optional<int> parents;
  std::optional<double> parentRate;        // all parents before the target [pps]
  std::optional<double> linkedParentRate;  // parents with products [pps]
  std::optional<int> daughters;
  std::optional<double> daughterRate;      // [pps]
  std::optional<int> links;
};

// Counts the figures of target (0-based) step by step; `stop` is asked between the steps (Esc)
// and, once it returns true, the rest stays empty.
// progress(percent) after each step: 5, 10, 15, 20, 30 and 50.
SecondaryTargetStatistics CountSecondaryTargetStatistics(int target, const std::function<bool()>& stop = {},
                                                         const std::function<void(int percent)>& progress = {});

// The table of every link of the daughters: a head line and one row per link. With
// chargeStates the parents' charge of each of `stages` stages ("**" beyond the parent's own).
// progress (when set) is told the share of links written after each daughter [%].
std::string AllLinksTableText(const D2calcArray& daughters, bool chargeStates, int stages,
                              const std::function<void(int percent)>& progress = {});

// The links of one parent: the first parent of the fragment's nuclide with the current mechanism
// (else with any) is looked up, the fragment adopts its charges and mechanism, and the table
// lists the daughters made by exactly that parent. Empty when the fragment never is a parent.
std::string ParentLinkTableText(const D2calcArray& daughters, Ccalc& fragment, int currentMechanism);

// The links of one daughter: its summary (rebuilt from its parents) and one row per parent.
// Empty when the fragment was not made in the target.
std::string DaughterLinkTableText(D2calcArray& daughters, const Ccalc& fragment, bool chargeStates, int stages);

// "<work folder>/results/<parent|daughter>_<fragment>_links_target<target + 1>.txt".
std::string LinkTablePath(int target, bool daughterMode, const std::string& fragmentName);

// "<work folder>/results/all_links_target<target + 1>.txt".
std::string AllLinksTablePath(int target);

// Writes a table through a temporary file and a rename (the results folder made when missing),
// so that a failed write never leaves half a table in place of the old one. On failure the
// user sees "Can't open file!" under the path and false is returned.
bool WriteLinkTableFile(const std::string& path, const std::string& text);

// The position-energy map of a daughter made in the target, as cells of a chart: centres
// (position [mm], energy [MeV/u]), half widths of one bin and the rate of each filled cell
// [pps]. Empty when the daughter has no rate or no filled cell.
struct DaughterMatrixCells {
  double totalRate = 0;
  std::vector<double> x, y, value;
  double halfWidthX = 0, halfWidthY = 0;
  double xLow = 0, xHigh = 0, yLow = 0, yHigh = 0;  // the axes widened by one bin
};
// The filled cells of a map; the daughter's map built anew (the dispersion method makes one).
DaughterMatrixCells MatrixCells(const D2matrix& matrix, double totalRate);
DaughterMatrixCells BuildDaughterMatrixCells(D2calc& daughter);
