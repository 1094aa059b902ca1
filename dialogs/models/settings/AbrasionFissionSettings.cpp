/*
 * Checks the cells of the abrasion-fission dialog, formats its texts, runs the estimate and passes
 * the chosen regions on to the reaction selection. Most functions only read the region set or the
 * global beam and return text or numbers. RunAbrasionFissionEstimate changes the set and restores
 * it after a stop, and BuildHintPanel then turns the set's results into the panel's state. Region
 * choices travel as a bit mask in which bit 0 is LOW, bit 1 MIDDLE and bit 2 HIGH.
 */
#include "dialogs/models/settings/AbrasionFissionSettings.h"

#include <memory>

#include "dialogs/models/settings/SettingsText.h"
#include "models/AbrasionFissionRegion.h"
#include "physics/CalculationRun.h"
#include "physics/EscapeKeyCheck.h"
#include "physics/FormatText.h"
#include "physics/Globals.h"
#include "separator/BlockCible.h"
#include "separator/BlockLine.h"
#include "transport/ReactionSelection.h"

bool AbrasionFissionDlgOpen = false;

std::string EnergyBoundariesError(double boundary1, double boundary2) {
  // Written as a negated range so that NaN is refused as well; 15 and 150 themselves pass.
  if (!(boundary1 >= 15 && boundary1 <= 150)) return "15 < E_boundary_1 < 150!";
  if (boundary1 > boundary2) return "E_bound LOW >\nE_bound HIGH !";
  return "";
}

std::string ZbCoefficientError(double coefficient) {
  return coefficient >= 0.1 && coefficient <= 0.9 ? "" : "0.1 < coef for Zb < 0.9!";
}

std::string RegionCrossSectionText(double crossSection) {
  // With one decimal 0.04 mb would read 0.0, so it is printed as 4.000e-02; only an exact zero
  // keeps the plain form.
  return FormattedNumber(crossSection > 0.1 || crossSection == 0 ? "%.1f" : "%.3e", crossSection);
}

std::string OneDecimalText(double value) { return FormattedNumber("%.1f", value); }

int PrimaryRegionOf(bool middleChecked, bool highChecked) { return middleChecked ? 1 : highChecked ? 2 : 0; }

double CalculatedCrossSection(const AF_FissileRegion& set, int mask) {
  double sum = 0;
  // Mask 5 has bits 0 and 2 set and adds LOW and HIGH.
  for (int region = 0; region < kAbrasionFissionRegionCount; ++region)
    if (mask & (1 << region)) sum += set.Region(region)->GetCrossSection();
  return sum;
}

std::string AbrasionFissionReactionText(const BeamState& beam) {
  // The nucleus is built with N equal to Z because only its symbol is printed. Without a target Z
  // the text ends after the plus sign.
  const std::string target = beam.TargetZ() > 0 ? Celement(beam.TargetZ(), beam.TargetZ()).GetName(7, 0, -1) : "";
  return FormatText("%s (%.1f MeV/u)  +  ", beam.Nucleus().GetName(0).c_str(), beam.Energy()) + target;
}

std::string CurrentAbrasionFissionReactionText() {
  const std::string target = BlockLine.target ? BlockLine.target->GetMaterial().GetMainSymbol() : "";
  return FormatText("%s (%.1f MeV/u)  +  ", GlobalProjectile.GetName(0).c_str(), GlobalProjectile.GetEnergy()) +
         target;
}

HintPanel BuildHintPanel(const AF_FissileRegion& set, bool resultsCurrent) {
  HintPanel panel;
  // The first result alone decides whether an estimate exists, while the sums further down need
  // all the results.
  const bool estimated = set.Result(0) != nullptr;
  panel.statusShown = !resultsCurrent;
  panel.status = estimated ? "probably settings have been changed" : "no calculations were found";
  panel.calculateEnabled = !resultsCurrent;
  panel.plotEnabled = resultsCurrent;
  panel.useEnabled = estimated;
  bool all = true;
  double sumRegions = 0, sumAll = 0;
  for (int k = 0; k < kAbrasionFissionResultCount; ++k) {
    const AF_FissileNucleus* hint = set.Result(k);
    if (!hint) {
      // One missing result hides both sums, but the columns of the others are still filled.
      all = false;
      continue;
    }
    panel.columns[static_cast<std::size_t>(k)] = {hint->GetName(0), OneDecimalText(hint->GetExcitationEnergy()),
                                                  OneDecimalText(hint->GetCrossSection())};
    // Electromagnetic fission counts in the second sum only: regions of 100, 50 and 20 mb with 30
    // mb EM fission give 170 and 200.
    if (k < kElectromagneticFissionResult) sumRegions += hint->GetCrossSection();
    sumAll += hint->GetCrossSection();
  }
  panel.sumsShown = all;
  if (all) {
    panel.sumRegions = OneDecimalText(sumRegions);
    panel.sumAll = OneDecimalText(sumAll);
  }
  return panel;
}

bool RunAbrasionFissionEstimate(AF_FissileRegion& set, win::HWND owner) {
  const CalculationRun run(owner);
  // Refusal is tested before anything is copied or freed, so the set stays as it was.
  if (run.Refused()) return false;
  // The run frees the previous hints and excitation functions before it starts; a stop puts
  // them back (CopyFrom takes the functions, the hints are copied one by one).
  AF_FissileRegion previous;
  previous.CopyFrom(set);
  std::array<std::unique_ptr<AF_FissileNucleus>, kAbrasionFissionResultCount> hints;
  for (int k = 0; k < kAbrasionFissionResultCount; ++k)
    if (set.Result(k)) hints[static_cast<std::size_t>(k)] = std::make_unique<AF_FissileNucleus>(set.Result(k));
  // Cleared first so that a stop left from an earlier calculation is not taken for a stop of this
  // one.
  StopRequested = false;
  AbrasionFissionRun(&set, owner);
  if (!StopRequested) return true;
  // The stop has been dealt with here; left set, it could be seen by code that runs later.
  StopRequested = false;
  set.CopyFrom(previous);
  // Slots that were empty before the run hold a null pointer and are put back as empty, which
  // drops hints the stopped run may have left.
  for (int k = 0; k < kAbrasionFissionResultCount; ++k) set.SetResult(k, std::move(hints[static_cast<std::size_t>(k)]));
  return false;
}

void SelectAbrasionFissionReactions(int mask) {
  for (int region = 0; region < kAbrasionFissionRegionCount; ++region) {
    // Region 0 is reaction 4, so mask 5 selects 4 and 6 and deselects 5.
    if (mask & (1 << region))
      SelectReaction(4 + region);
    else
      DeselectReaction(4 + region);
  }
}
