/*
 * Derives the wedge editor's figures and warnings from the wedge record. One function refreshes
 * the record and fills a figures struct with edge thicknesses, check flags and the range ratio; a
 * second turns that struct's failed checks into text. A third works separately, finding the
 * thickness that matches the next section's reference energy from the record's current energies,
 * which it does not recompute.
 */
#include "transport/wedge/WedgeWindowFigures.h"

#include <cmath>

#include "numerics/NoValue.h"
#include "physics/Globals.h"
#include "physics/NumberText.h"
#include "physics/matter/RangeEnergy.h"
#include "separator/BlockWalk.h"
#include "separator/WedgeEditCompanion.h"

namespace {

constexpr double kOpenBound = 1000.0;  // [mm]
constexpr double kNoRange = 1e-10;     // [mg/cm2]

// The edges beyond the reach of a curved profile (profile mode 2).
std::array<bool, 2> OutsideProfile(const BLOCK_Wedge& wedge, double low, double high) {
  const CurvedProfile* profile = wedge.GetCurvedProfile();
  if (wedge.GetProfileMode() != kWedgeCurved || profile == nullptr || !profile->HasData()) return {false, false};
  // The profile reaches GetX0() to the left of the axis and the rest of its length to the right.
  // With X0 = 40 and length 100, a window of -50 to +55 gives {true, false}: 40 < 50, but 60 is
  // not below 55.
  const double left = profile->GetX0();
  const double right = profile->GetLength() - left;
  return {left < std::fabs(low), right < high};
}

}  // namespace

WedgeWindowFigures ComputeWedgeWindowFigures(BLOCK_Wedge_Dlg& record) {
  // Must run before the bounds and energies are read below, since it refreshes them in the record.
  record.ComputeAngleLimits();
  const BLOCK_Wedge& wedge = *record.GetWedge();
  const Compound& material = wedge.GetMaterial();
  const int unit = material.GetUnit() | kUnitAlongBeamBit;
  WedgeWindowFigures f;
  f.low = record.GetLowerBound();
  f.high = record.GetUpperBound();

  // An edge without a value keeps the plain thickness for the sign check.
  std::array<double, 2> value = {material.GetThicknessInUnit(unit), material.GetThicknessInUnit(unit)};
  const std::array<double, 2> edge = {f.low, f.high};
  const std::array<bool, 2> outside = OutsideProfile(wedge, f.low, f.high);
  // Unit conversion goes through a copy, so the wedge's own material keeps its thickness.
  Compound copy(material);
  for (std::size_t k = 0; k < 2; ++k) {
    // Tested before the profile check: an open side at 1000 mm would otherwise count as beyond the
    // profile and clear profileCoversSlit.
    if (std::fabs(edge[k]) == kOpenBound) continue;
    if (outside[k]) {
      f.profileCoversSlit = false;
      continue;
    }
    copy.SetThicknessInUnit(wedge.GetThicknessAt(edge[k], kNoValue), kMgCm2AlongBeam);
    value[k] = copy.GetThicknessInUnit(unit);
    f.edgeThickness[k] = value[k];
  }
  const bool direct = wedge.GetReverseMode() == 0;
  // Zero at both edges passes in either direction.
  f.thicknessSignValid = (value[0] >= 0 && value[1] >= 0 && direct) ||
                         (value[0] <= 0 && value[1] <= 0 && !direct);
  f.energyValid = record.GetEnergyAfter() > 0;

  const double range = RangeFromEnergy(SettingFragment, record.GetEnergyBefore(), material);
  // For a negligible range the ratio keeps its kNoRangeRatio default, which avoids dividing by
  // zero.
  if (range > kNoRange) f.rangeRatio = std::fabs(wedge.GetThickness() / range);
  return f;
}

std::string WedgeSettingFaults(const WedgeWindowFigures& f, bool reversed, const std::string& unitName) {
  std::string faults;
  if (!f.thicknessSignValid) {
    const std::array<double, 2> edge = {f.low, f.high};
    std::string edges;
    for (std::size_t k = 0; k < 2; ++k) {
      const std::optional<double>& t = f.edgeThickness[k];
      if (!t || (reversed ? *t <= 0 : *t >= 0)) continue;
      edges += "\nat the slit edge x = " + TrimmedNumber("%+.2f", edge[k]) + " mm it is " + TrimmedNumber("%.2f", *t) +
               " " + unitName + ".";
    }
    faults += reversed ? "The thickness of the reversed wedge is not negative everywhere in the slit window:"
                       : "The wedge thickness reaches 0 inside the slit window:";
    // No edge is listed when the wrong sign came from the plain thickness standing in for an edge
    // without a value.
    faults += edges.empty() ? "\nits thickness has the wrong sign for its direction.\n" : edges + "\n";
  }
  if (!f.energyValid) faults += "The setting fragment stops in the wedge.\n";
  if (!f.profileCoversSlit) faults += "The slit window is wider than the curved profile.\n";
  return faults;
}

std::optional<double> WedgeThicknessForSettingFragment(const BLOCK_Wedge_Dlg& record) {
  BLOCK* next = record.GetNextSectionStart();
  if (record.GetSectionStartBefore() == nullptr || next == nullptr) return std::nullopt;
  const BLOCK_Wedge* wedge = record.GetWedge();
  double E = next->ReferenceEnergy(SettingFragment, -1.0, false);  // [MeV/u]
  // Back through the matter between the wedge and the next section start.
  for (BLOCK* b = PrevActiveBlock(next); b != nullptr && b != wedge; b = PrevActiveBlock(b)) {
    // The negative thickness runs the energy loss backwards, so E rises to what the fragment needs
    // on leaving the wedge.
    if (const auto* matter = dynamic_cast<const BLOCK_Compound*>(b); matter != nullptr && b->IsMatter())
      E = EnergyAfterThickness(SettingFragment, E, matter->GetMaterial(), -matter->GetThickness());
  }
  const Compound& material = wedge->GetMaterial();
  // Range used up equals thickness: 500 before and 380 after give 120 mg/cm2. The result is
  // negative if the required energy exceeds the one before the wedge.
  return RangeFromEnergy(SettingFragment, record.GetEnergyBefore(), material) -
         RangeFromEnergy(SettingFragment, E, material);
}
