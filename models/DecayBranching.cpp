#include "models/DecayBranching.h"
#include "numerics/NoValue.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "models/NuclideCodeTables.h"
#include "models/NuclideHalfLife.h"
#include "physics/Celement.h"
#include "physics/DatabaseSearch.h"
#include "physics/ElementNames.h"
#include "physics/FormatText.h"
#include "physics/NuclideDatabase.h"

s_me_table BranchingRatioTable(nullptr, 3, false);

namespace {

constexpr int kStableCode = 1;
constexpr double kShortestHalfLife_s = 1e-20;

// First and second branch of the codes 0..18.
constexpr std::array<std::array<const char*, 2>, kCodeUnknown + 3> kBranches = {{
    {"Unbound ", ""},         {"Stable  ", ""},         {"Beta +  ", ""},       {"Beta -  ", ""},
    {"Beta +  ", "Beta -  "}, {"Alpha   ", ""},         {"Alpha   ", "Beta +  "}, {"Alpha   ", "Beta -  "},
    {"Proton  ", ""},         {"Proton  ", "Beta +  "}, {"Proton  ", "Alpha   "}, {"SFission", ""},
    {"SFission", "Beta +  "}, {"SFission", "Beta -  "}, {"SFission", "Alpha   "}, {"Unbound ", ""},
    {"Unknown ", ""},         {"Beta -  ", "Beta - n"}, {"Beta +  ", "Beta + p"},
}};

const std::string kRule(70, '-');

}  // namespace

DecayBranchNames DecayBranchesOf(int code) {
  const auto& b = kBranches[static_cast<std::size_t>(code >= 0 && code < static_cast<int>(kBranches.size()) ? code : 0)];
  return {b[0], b[1]};
}

double FirstBranchShare(double stored) { return stored == kNoValue ? 0.5 : std::clamp(stored, 0.0, 1.0); }

double FirstBranchShareOf(int A, int Z) {
  double error = 0.0;
  return FirstBranchShare(BranchingRatioTable.Get(A, Z, error));
}

std::vector<std::string> ElementBranchListing(int Z) {
  std::vector<std::string> lines = {" ", FormatText("  Z=%d  (%s)", Z, std::string(ElementFullName(Z)).c_str()), " ",
                                    kRule,
                                    "| A  |  decay1  |branch,%|  decay2  |branch,%|  T 1/2, s |Abundance,%|",
                                    "|----|----------|--------|----------|--------|-----------|-----------|"};
  for (int N = 0; N <= kCodeTableMaxN; ++N) {
    int code = GetIsoTableCodeZN(Z, N);
    if (code <= kCodeNotInChart || code == kCodeUnbound || code >= static_cast<int>(kBranches.size())) continue;
    const int A = Z + N;
    const DecayBranchNames names = DecayBranchesOf(code);
    std::string row = FormatText("|%3d | %s |", A, names.first.c_str());
    if (!names.HasTwo()) {
      row += "..100...|..........|........|";
    } else {
      const double share = FirstBranchShareOf(A, Z);
      row += FormatText(" %6.2f |", 100 * share) + FormatText(" %s | %6.2f |", names.second.c_str(), 100 * (1 - share));
    }
    if (code == kStableCode) {
      row += "...........|";
      row += FindNuclideRecord(Celement(Z, N))
                 ? FormatText("..%7.3f..|", std::atof(ReadDbFieldText(NuclideDatabase, kDbFieldHalfLife).c_str()))
                 : "...........|";
    } else {
      const double T = HalfLifeAndDecayMode(Z, N, code);
      row += T > kShortestHalfLife_s ? FormatText(" %7.3e |", T) : "..<.1e-20..|";
      row += "...........|";
    }
    lines.push_back(row);
  }
  lines.insert(lines.end(), {kRule, " ", " ", "T 1/2 : compilation of experimental and calculated values.",
                             "See the AME dialog for details"});
  return lines;
}
