/*
 * Turns a wanted thickness profile into a foil of uniform thickness bent to the right slope, and
 * writes the texts that go with a profile. DesignCurvedProfile fills e(x) from a plain wedge on
 * the grid of PrepareProfileGrid and passes it to BendFoil, which derives slope and height. The
 * custom shapes use the same two functions with an e(x) of their own.
 */
#include "transport/wedge/ProfileDesign.h"

#include <algorithm>
#include <cmath>

#include "distributions/distribution.h"
#include "distributions/DistributionDefaults.h"
#include "physics/CalendarDates.h"
#include "physics/FormatText.h"
#include "physics/NumberText.h"
#include "separator/BlockWedge.h"
#include "separator/CurvedProfile.h"
#include "separator/WedgeEditCompanion.h"

namespace {

std::string Trimmed(const char* format, double value) {
  std::string text = FormatText(format, value);
  TrimNumberText(text);
  return text;
}

}  // namespace

// Curves with the right point count are kept and only given a new range, so callers must not rely
// on the values in them. They fill e(x) at each point before they call BendFoil.
void PrepareProfileGrid(CurvedProfileBase& profile, double X0, double L) {
  const int n = GetDistributionDefaults().pointCount;
  if (profile.HasData() && profile.GetHeight()->GetLastIndex() == n) {
    profile.SetRange(X0, L);
  } else {
    profile.Create(n, X0, L, false);
  }
}

// e0 must be above 0, since e is divided by it. DesignCurvedProfile checks this, and custom shapes
// pass a value of at least 0.001.
double BendFoil(CurvedProfileBase& profile, double e0) {
  distribution& e = *profile.GetThicknessDistribution();
  distribution& t = *profile.GetTangent();
  distribution& h = *profile.GetHeight();
  const int n = e.GetLastIndex();
  for (int i = 0; i <= n; ++i) {
    // The foil is nowhere thinner than e0; where e vanishes it lies flat.
    const double r = e.GetValue(i) / e0;
    // The cosine of the foil's tilt is e0 / e. Where e is twice e0 it is 0.5, a tilt of 60 degrees
    // and a slope of 1.732. The limit of 1 keeps acos in its domain, and the test on r avoids
    // dividing by 0.
    const double ratio = r < 1e-10 ? 1.0 : std::min(1.0 / r, 1.0);
    t.SetBinValue(i, std::tan(std::acos(ratio)));
  }
  const double w = e.GetBinWidth();
  if (e.GetValue(n) >= e.GetValue(0)) {
    h.SetBinValue(0, 0.0);
    // With a step of 2 mm and slopes of 0 and 0.5, the height grows by 2 * (0 + 0.5) / 2 = 0.5 mm.
    for (int i = 1; i <= n; ++i) h.SetBinValue(i, h.GetValue(i - 1) + w * (t.GetValue(i) + t.GetValue(i - 1)) / 2);
    return h.GetValue(n);
  }
  h.SetBinValue(n, 0.0);
  for (int i = n; i >= 1; --i) h.SetBinValue(i - 1, h.GetValue(i) + w * (t.GetValue(i) + t.GetValue(i - 1)) / 2);
  return h.GetValue(0);
}

CurvedProfileDesign DesignCurvedProfile(const BLOCK_Wedge_Dlg& record, CurvedProfileBase& work, double X0,
                                        double L, double angle) {
  PrepareProfileGrid(work, X0, L);
  // The copy serves only to convert mg/cm2 into micron for this material; the record's wedge keeps
  // its thickness.
  Compound copy(record.GetWedge()->GetMaterial());
  distribution& e = *work.GetThicknessDistribution();
  const int n = e.GetLastIndex();
  for (int i = 0; i <= n; ++i) {
    copy.SetThicknessInUnit(record.ThicknessAt(e.GetBinX(i), angle), kMgCm2AlongBeam);
    e.SetBinValue(i, copy.GetThicknessInUnit(kMicronAlongBeam));
  }
  CurvedProfileDesign design;
  // Along a plain wedge the thinnest place is at one of the ends, so the inner points need no
  // search.
  design.e0 = std::min(e.GetValue(0), e.GetValue(n));
  // Written as a negation so that a NaN is turned away too. e0 is then already set, while h keeps
  // -777.
  if (!(design.e0 > 0)) return design;
  design.built = true;
  design.h = BendFoil(work, design.e0);
  return design;
}

std::string WedgeThicknessText(const BLOCK_Wedge& wedge) {
  const Compound& material = wedge.GetMaterial();
  if (!(material.GetThicknessInUnit(kMicronAlongBeam) > 0)) return {};
  return material.GetName(0) + " (" + Trimmed("%.2f", material.GetThicknessInUnit(kMicronAlongBeam)) + " " +
         material.GetUnitName(0, kMicronAlongBeam) + ")";
}

void WriteProfileComments(CurvedProfileBase& profile, const std::string& versionText, const std::tm& clock,
                          const ProfileDescription& d, double X0, double L, double h, double e0) {
  const bool curved = profile.GetKind() == kProfileCurved;
  const int lastIndex = profile.HasData() ? profile.GetHeight()->GetLastIndex() : 0;
  profile.SetComment(0, FormatText("%s  %s   %s   %s", curved ? "Curved profile*" : "Custom shape*",
                                   versionText.c_str(), ClockDateText(clock).c_str(), ClockTimeText(clock).c_str())
                            .c_str());
  profile.SetComment(1, FormatText("Block: \"%s\"    Settings: %s      Energy before block: %.2f MeV/u",
                                   d.wedgeName.c_str(), d.fragmentName.c_str(), d.energyBefore)
                            .c_str());
  profile.SetComment(2, FormatText("Degrader: %s     Dispersion: %.2f mm/%%", d.thicknessText.c_str(), d.dispersion)
                            .c_str());
  profile.SetComment(3, FormatText("Mode: %s for Block \"%s\"    Wedge angle=%.4f mrad", d.modeName.c_str(),
                                   d.settingBlockName.c_str(), d.angle)
                            .c_str());
  if (curved) {
    profile.SetComment(4, "NP      X0      L       h       E0 (as it was created)");
    profile.SetComment(5, FormatText("%-7d %-7.2f %-7.2f %-7.2f %-7.2f", lastIndex, X0, L, h, e0).c_str());
  } else {
    profile.SetComment(4, "NP      X0      L       E0 (as it was created)");
    profile.SetComment(5, FormatText("%-7d %-7.2f %-7.2f %-7.2f", lastIndex, X0, L, e0).c_str());
  }
  profile.SetComment(6, "comments here: ");
}
