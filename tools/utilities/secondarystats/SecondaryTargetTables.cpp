/*
 * Counts the parents, daughters and links of one secondary target and turns them into
 * tab-separated tables and plot cells. The data come from two shared lists per target, the
 * arriving parents and the products, where each product holds links back to its parents. The table
 * functions only return text; the path functions name the file and WriteLinkTableFile stores it,
 * so a caller goes through them in that order. An empty text or an empty cell list means that the
 * fragment was not found or has nothing to show.
 */
#include "tools/utilities/secondarystats/SecondaryTargetTables.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "physics/FileNameEntries.h"
#include "physics/FormatText.h"
#include "physics/MechanismNames.h"
#include "platform/win/FileReplacement.h"
#include "platform/win/MessageBox.h"
#include "platform/win/WriteFailure.h"
#include "transport/D2calc.h"
#include "transport/D2matrix.h"
#include "transport/records/Ccalc.h"

namespace {

// Gives exactly as many columns as the header has Q titles, which keeps the later columns aligned.
// A parent's stages run from 0 to section: with section 1 and three stages, Q0 and Q1 show charges
// and Q2 shows "**".
std::string ChargeColumns(const P2calc& parent, int stages) {
  std::string text;
  for (int s = 0; s < stages; ++s)
    text += s <= parent.section ? FormatText("\t%d+", parent.GetStageCharge(s)) : std::string("\t**");
  return text;
}

}  // namespace

// Fills the optional figures one after another, cheapest information first lost to nobody:
// whatever a stop request cuts off stays empty, while those already counted remain valid. A target
// outside the lists is taken as 0. Both callbacks may be empty.
SecondaryTargetStatistics CountSecondaryTargetStatistics(int target, const std::function<bool()>& stop,
                                                         const std::function<void(int percent)>& progress) {
  SecondaryTargetStatistics s;
  if (target < 0 || target >= kSecondaryTargetCount) target = 0;
  P2calcArray& parents = SecondaryArrivals[static_cast<std::size_t>(target)];
  D2calcArray& daughters = SecondaryProducts[static_cast<std::size_t>(target)];
  // After each step the progress moves on; a stop request ends the run.
  const auto stoppedAt = [&](int percent) {
    if (progress) progress(percent);
    return stop && stop();
  };
  // Set before anything else, so the caller can tell a target without a calculation from a stopped
  // count; in both cases figures are empty. A calculated target with no parents still gives a real
  // 0.
  s.calculated = parents.IsCalculated();
  if (!s.calculated) return s;
  s.parents = parents.Count();
  if (progress) progress(5);
  // The flag separates the total of all parents (true) from that of the parents with links
  // (false).
  s.parentRate = SumP2calcRates(parents, true);
  if (stoppedAt(10)) return s;
  s.linkedParentRate = SumP2calcRates(parents, false);
  if (stoppedAt(15)) return s;
  s.daughters = daughters.Count();
  if (stoppedAt(20)) return s;
  s.daughterRate = SumD2calcRates(daughters);
  if (stoppedAt(30)) return s;
  s.links = CountProductEntries(daughters);
  // No stop question here, since nothing is left to skip.
  if (progress) progress(50);
  return s;
}

// Writes one row for each link that has a parent, in the order of the daughters. The Q columns
// depend on chargeStates in the header and in the rows alike; changing one place alone would shift
// the columns.
std::string AllLinksTableText(const D2calcArray& daughters, bool chargeStates, int stages,
                              const std::function<void(int percent)>& progress) {
  // The links counted afresh: a broken-off statistics run leaves no count to divide by.
  const int linkCount = std::max(CountProductEntries(daughters), 1);
  std::string text = "N`\tDaugh.\tParent";
  if (chargeStates)
    for (int s = 0; s < stages; ++s) text += FormatText("\tQ%d", s);
  text += "\tRea-n\tEnergy\tdEnergy\tP_Intens\tCS\tLinkInten\n";
  int n = 0;
  for (int d = 0; d < daughters.Count(); ++d) {
    const D2calc& daughter = daughters.At(d);
    for (int l = 0; l < daughter.GetParentCount(); ++l) {
      const P2D& link = daughter.Parent(l);
      // Skipped before the number goes up, so the rows are numbered without gaps.
      if (!link.parent) continue;
      const P2calc& parent = *link.parent;
      text += FormatText("%d\t%s\t%s", ++n, daughter.GetName(0).c_str(), parent.GetName(0).c_str());
      if (chargeStates) text += ChargeColumns(parent, stages);
      text += FormatText("\t%d\t%.2f\t%.2f\t%.2e\t%.2e\t%.2e\n", parent.mechanism, link.energy, link.energySigma,
                      parent.rate, link.crossSection, link.rate);
    }
    // Whole percent of the links written, reported once per daughter: 50 rows out of 200 give 25.
    if (progress) progress(n * 100 / linkCount);
  }
  return text;
}

// The fragment is changed as well as read: it takes the state and the reaction of the parent
// found, and the name, the counts and the rows below all refer to that state. A parent of the
// current mechanism is preferred; failing that, the search is repeated with -1 in place of a
// mechanism. With no parent at all the text is empty and the fragment stays untouched.
std::string ParentLinkTableText(const D2calcArray& daughters, Ccalc& fragment, int currentMechanism) {
  const P2calc* parent = FindParentP2calc(daughters, fragment, currentMechanism);
  if (!parent) parent = FindParentP2calc(daughters, fragment, -1);
  if (!parent) return {};
  fragment.AssignState(*parent);
  fragment.SetReactionMechanism(parent->mechanism);
  // The stages are numbered from 0, so a section of 2 means three charge states.
  const int chargeStates = parent->section + 1;
  // Picks the links of this very ion: same nuclide, same reaction and same charge at each stage. A
  // link without a parent counts as no match.
  const auto isTheParent = [&](const P2calc* p) {
    return p && p->IsSameNuclide(fragment) && fragment.MatchesState(*p, p->mechanism, p->section + 1);
  };
  const std::string name = fragment.GetName(0);
  std::string text = FormatText("Fragment: %s    (parent)", name.c_str());
  for (int s = 0; s < chargeStates; ++s) text += FormatText("%d+ ", parent->GetStageCharge(s));
  // The first count takes the nuclide in any charge state and reaction, the second only the state
  // just assigned, so the two can differ. The rows of the table follow the second, narrower
  // meaning.
  text += FormatText("\n\nNumber of daughter links for all %s charge states and reactions = %d\n", name.c_str(),
                  CountD2calcMatches(daughters, fragment, false));
  text += FormatText("Number of daughter links for concrete %s ion+reaction = %d\n", name.c_str(),
                  CountD2calcMatches(daughters, fragment, true));
  text += "Reaction = " + MechanismName(parent->mechanism) + "\n";
  text += FormatText("Charge state order\t= %d\n\n", chargeStates);
  text += FormatText("Intensity\t= %.2e pps\n", parent->rate);
  text += FormatText("Before target: Energy = %.2f(+/-%.2f) MeV/u\n", parent->E0, parent->dE0);
  text += FormatText("After target : Energy = %.2f(+/-%.2f) MeV/u\n", parent->E1, parent->dE1);
  text += "\nN`\tDaugh.\tCS\n";
  int n = 0;
  for (int d = 0; d < daughters.Count(); ++d) {
    const D2calc& daughter = daughters.At(d);
    for (int l = 0; l < daughter.GetParentCount(); ++l)
      if (isTheParent(daughter.Parent(l).parent))
        text += FormatText("%d\t%s\t%.2e\n", ++n, daughter.GetName(0).c_str(), daughter.Parent(l).crossSection);
  }
  return text;
}

// Works on a non-const list because the daughter builds its distributions on request. A fragment
// that is not among the products gives an empty text.
std::string DaughterLinkTableText(D2calcArray& daughters, const Ccalc& fragment, bool chargeStates, int stages) {
  D2calc* daughter = FindD2calc(daughters, fragment);
  if (!daughter) return {};
  // Keep this ahead of reading Distributions(), from which the position and angle lines are taken.
  daughter->BuildMatrix(false);
  const Trans2block& d = daughter->Distributions();
  // The format has to hold exactly two floating-point fields, mean first and then sigma.
  const auto spread = [&d](const char* format, int slot) {
    return FormatText(format, d.Cell(slot).mean, d.Cell(slot).sigma);
  };
  std::string text = FormatText("Fragment: %s    (daughter)\n\n", fragment.GetName(0).c_str());
  text += FormatText("Total Intensity\t= %.2e pps\n", daughter->GetRate());
  text += FormatText("Average CS\t= %.2e mb\n", daughter->GetMeanCrossSection());
  text += FormatText("Average Energy\t= %.2f+/-%.2f MeV/u\n", daughter->GetEnergy(), daughter->GetEnergySpread());
  text += spread("X-position\t= %.2f+/-%.2f mm\n", kSlotX);
  text += spread("Y-position\t= %.2f+/-%.2f mm\n", kSlotY);
  text += spread("AX-angle\t\t= %.2f+/-%.2f mrad\n", kSlotAngleX);
  text += spread("AY-angle\t\t= %.2f+/-%.2f mrad\n", kSlotAngleY);
  text += FormatText("Number of parent links\t= %d\n\n", daughter->GetParentCount());
  text += "N`\tParent";
  if (chargeStates)
    for (int s = 0; s < stages; ++s) text += FormatText("\tQ%d", s);
  text += "\tRea-n\tEnergy\tdEnergy\tP_Intens\tCS(mb)\tLinkInten\n";
  int n = 0;
  for (int l = 0; l < daughter->GetParentCount(); ++l) {
    const P2D& link = daughter->Parent(l);
    // The number of links printed above includes links without a parent, while the rows leave them
    // out.
    if (!link.parent) continue;
    const P2calc& parent = *link.parent;
    text += FormatText("%d\t%s", ++n, parent.GetName(0).c_str());
    if (chargeStates) text += ChargeColumns(parent, stages);
    text += FormatText("\t%d\t%.2f\t%.2f\t%.2e\t%.2e\t%.2e\n", parent.mechanism, link.energy, link.energySigma,
                    parent.rate, link.crossSection, link.rate);
  }
  return text;
}

// Targets count from 0 in the code and from 1 in file names: target 0 in daughter mode with the
// name "32S" gives "daughter_32S_links_target1.txt". The same fragment, role and target lead to
// the same path again.
std::string LinkTablePath(int target, bool daughterMode, const std::string& fragmentName) {
  const std::string file =
      FormatText("%s_%s_links_target%d.txt", daughterMode ? "daughter" : "parent", fragmentName.c_str(), target + 1);
  return (std::filesystem::path(UserWorkFolder()) / "results" / file).string();
}

std::string AllLinksTablePath(int target) {
  return (std::filesystem::path(UserWorkFolder()) / "results" / FormatText("all_links_target%d.txt", target + 1))
      .string();
}

// An error in making the folder is ignored on purpose of the flow here, because the write that
// follows then fails and is reported to the user with the path.
bool WriteLinkTableFile(const std::string& path, const std::string& text) {
  std::error_code ignored;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
  if (win::WriteFileAtomically(path, text)) return true;
  win::MessageBox(nullptr, win::WriteFailureText("Can't open file!", path), path, win::MB_OK | win::MB_ICONSTOP);
  return false;
}

// Turns the square matrix into parallel lists in which x, y and value at one index belong to the
// same cell. The indices run from 0 to GetN() inclusive, so a GetN() of 10 means 121 cells to look
// at.
DaughterMatrixCells MatrixCells(const D2matrix& matrix, double totalRate) {
  DaughterMatrixCells cells;
  cells.totalRate = totalRate;
  const distribution& position = matrix.AxisX();
  const distribution& energy = matrix.AxisY();
  const int n = matrix.GetN();
  for (int i = 0; i <= n; ++i)
    for (int j = 0; j <= n; ++j) {
      const double value = matrix.GetCell(matrix.CellIndex(i, j));
      // Written as a negation so that a NaN is dropped too, along with zero and negative cells.
      if (!(value > 0)) continue;
      cells.x.push_back(position.GetBinX(i));
      cells.y.push_back(energy.GetBinX(j));
      cells.value.push_back(value);
    }
  // The absolute value keeps the half widths and the margins positive for an axis with a negative
  // step. With a bin width of 2 and an axis from -10 to 10, the half width is 1 and the plot range
  // -12 to 12, so the outermost cells are not cut off at the frame.
  const double binX = std::fabs(position.GetBinWidth());
  const double binY = std::fabs(energy.GetBinWidth());
  cells.halfWidthX = 0.5 * binX;
  cells.halfWidthY = 0.5 * binY;
  cells.xLow = position.GetXMin() - binX;
  cells.xHigh = position.GetXmax() + binX;
  cells.yLow = energy.GetXMin() - binY;
  cells.yHigh = energy.GetXmax() + binY;
  return cells;
}

// The matrix is fetched only after BuildMatrix(true), whose result is the total rate. A total that
// is zero, negative or NaN, or a missing matrix, gives empty cells, which the caller takes as
// nothing to plot.
DaughterMatrixCells BuildDaughterMatrixCells(D2calc& daughter) {
  const double total = daughter.BuildMatrix(true);
  const D2matrix* matrix = daughter.GetMatrix();
  if (!(total > 0) || matrix == nullptr) return {};
  return MatrixCells(*matrix, total);
}
