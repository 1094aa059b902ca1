#include "tools/utilities/secondarystats/SecondaryTargetTables.h"

#include <cstdio>
#include <filesystem>

#include "physics/FileNameEntries.h"
#include "platform/win/FileReplacement.h"
#include "platform/win/MessageBox.h"

namespace {

template <class... Values>
std::string Printed(const char* format, Values... values) {
  char text[512];
  std::snprintf(text, sizeof text, format, values...);
  return text;
}

std::string ChargeColumns(const P2calc& parent, int stages) {
  std::string text;
  for (int s = 0; s < stages; ++s)
    text += s <= parent.section ? Printed("\t%d+", parent.GetStageCharge(s)) : std::string("\t**");
  return text;
}

}  // namespace

SecondaryTargetStatistics CountSecondaryTargetStatistics(int target, const std::function<bool()>& stop) {
  SecondaryTargetStatistics s;
  if (target < 0 || target >= kSecondaryTargetCount) target = 0;
  P2calcArray& parents = SecondaryArrivals[static_cast<std::size_t>(target)];
  D2calcArray& daughters = SecondaryProducts[static_cast<std::size_t>(target)];
  const auto stopped = [&stop] { return stop && stop(); };
  s.parents = parents.Count();
  s.parentRate = SumP2calcRates(parents, true);
  if (stopped()) return s;
  s.linkedParentRate = SumP2calcRates(parents, false);
  if (stopped()) return s;
  s.daughters = daughters.Count();
  if (stopped()) return s;
  s.daughterRate = SumD2calcRates(daughters);
  if (stopped()) return s;
  s.links = CountProductEntries(daughters);
  return s;
}

std::string AllLinksTableText(const D2calcArray& daughters, bool chargeStates, int stages) {
  std::string text = "N`\tDaugh.\tParent";
  if (chargeStates)
    for (int s = 0; s < stages; ++s) text += Printed("\tQ%d", s);
  text += "\tRea-n\tEnergy\tdEnergy\tP_Intens\tCS\tLinkInten\n";
  int n = 0;
  for (int d = 0; d < daughters.Count(); ++d) {
    const D2calc& daughter = daughters.At(d);
    for (int l = 0; l < daughter.GetParentCount(); ++l) {
      const P2D& link = daughter.Parent(l);
      if (!link.parent) continue;
      const P2calc& parent = *link.parent;
      text += Printed("%d\t%s\t%s", ++n, daughter.GetName(0).c_str(), parent.GetName(0).c_str());
      if (chargeStates) text += ChargeColumns(parent, stages);
      text += Printed("\t%d\t%.2f\t%.2f\t%.2e\t%.2e\t%.2e\n", parent.mechanism, link.energy, link.energySigma,
                      parent.rate, link.crossSection, link.rate);
    }
  }
  return text;
}

std::string AllLinksTablePath(int target) {
  return (std::filesystem::path(UserWorkFolder()) / "results" / Printed("all_links_target%d.txt", target + 1))
      .string();
}

bool WriteLinkTableFile(const std::string& path, const std::string& text) {
  std::error_code ignored;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
  if (win::WriteFileAtomically(path, text)) return true;
  win::MessageBox(nullptr, "Can't open file!", path, win::MB_OK | win::MB_ICONSTOP);
  return false;
}
