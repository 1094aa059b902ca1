// The analytical transport and the Monte Carlo tracer behind slits off a focus, where the image
// of the source positions and that of the source angles are alike: the slits take ions by both,
// and the transport carries the cut back onto each source distribution, keeping of each value
// the share of its ions that pass. Line: 48Ca at 140 MeV/u on 500 mg/cm2 of 9Be, the beam of the
// shipped example (1.5 mm, 3.3 mrad), a stripper of no thickness, a dipole of unit matrix, a
// drift of 0.1 m with slits of +-2 mm in one plane (the fragment's angles of 14 mrad and the
// beam spot give 1.5 and 1.4 mm there), and a dipole whose own matrix in that plane, (x|x) -1,
// (x|a) 0.1 m, (a|a) -1, images the target: behind it the positions and angles are those of the
// target of the ions that passed the slits, each source distribution as the cut left it. The
// line tuned on 42S; one charge state; a fixed seed.
// Compared: the transmission of the slits within 2 %, the angle spread behind them and the
// position and angle spreads behind the imaging dipole within 5 % or two of the tracer's
// statistical errors beyond (the relative error of the central width from n ions: about
// 1 / sqrt(n)). Fault this caught: the source distributions were multiplied by the slits' gate
// function flattened over their width, whose top is its lowest value there, so that the values
// at the edges kept up to 1.4 times their share: the angles behind the slits came out 16 to 18 %
// wider than the tracer's, the positions at the image of the target 14 to 16 % wider (now
// within 4 and 1 %).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "distributions/distribution.h"
#include "montecarlo/ParameterKinds.h"
#include "separator/BlockWalk.h"
#include "separator/LineBeam.h"
#include "tests/montecarlo/engines/EngineComparison.h"
#include "tests/support/ParamCases.h"

namespace {

struct OffFocusSlit {
  const char* name;
  int plane;  // of the slits: 0 x, 1 y
};

PRINT_CASE_AS_NAME(OffFocusSlit)

constexpr int kOffFocusEvents = 12000;
constexpr double kSlitHalfWidth = 2.0;     // [mm]
constexpr double kDriftLength = 0.1;       // [m]
constexpr double kSpreadTolerance = 0.05;  // relative
constexpr double kSlitTolerance = 0.02;    // relative, of the slits' transmission

// The spreads of position [mm] and angle [mrad] in the slits' plane behind a block.
struct PlaneSpreads {
  double position = 0;
  double angle = 0;
};

// What an engine gives: the slits' transmission, the spreads behind the slits and behind the
// imaging dipole, and the tracer's ions behind each.
struct OffFocusResults {
  double slits = 0;
  PlaneSpreads atSlits;
  PlaneSpreads imaged;
  int passedSlits = 0;
  int passedLine = 0;
};

class SlitImagesAgree : public TwoEngines<OffFocusSlit> {
 protected:
  // The line; drift_ and image_ receive the drift with the slits and the imaging dipole.
  void Build(const OffFocusSlit& row) {
    StartShortLine(20, 28, 140, 500);
    LineInitialBeam.Assign(BEAM(1.5, 3.3, 1.5, 3.3, 0, 0.15));
    auto* first = new BLOCK_D(kBlockDipole, nullptr, LineStripper());
    for (int plane : {0, 1}) first->GetComponent(plane).slit.SetUse(false);
    drift_ = new BLOCK_Drift(nullptr, first);
    drift_->SetLength(kDriftLength, false);
    for (int plane : {0, 1}) drift_->GetComponent(plane).slit.SetUse(false);
    s_slit_one& slit = drift_->GetComponent(row.plane).slit;
    slit.SetInterval(-kSlitHalfWidth, kSlitHalfWidth, false, 0);
    slit.SetUse(true);
    image_ = new BLOCK_D(kBlockDipole, nullptr, drift_);
    for (int plane : {0, 1}) image_->GetComponent(plane).slit.SetUse(false);
    OPTICAL_MATRIX& r = image_->OwnMatrix();
    const int x = row.plane == 0 ? 0 : 2;
    r[x][x] = -1;
    r[x][x + 1] = kDriftLength;  // [mm/mrad], as many as the drift has metres
    r[x + 1][x + 1] = -1;
    TuneShortLine(16, 26);
  }

  OffFocusResults Analytical(const OffFocusSlit& row) const {
    OffFocusResults results;
    const Ccalc* record = TransportedRecord(16, 26);
    if (record == nullptr) return results;
    results.slits = record->GetResult(drift_->GetFirstColumn());
    results.atSlits = SpreadsOf(*drift_, row.plane);
    results.imaged = SpreadsOf(*image_, row.plane);
    return results;
  }

  static PlaneSpreads SpreadsOf(const BLOCK& block, int plane) {
    const BLOCK_Component& c = block.GetComponent(plane);
    return {CentralWidth(*c.oc_S), CentralWidth(*c.o_A)};
  }

  OffFocusResults MonteCarlo(const OffFocusSlit& row) const {
    const int position = row.plane == 0 ? kKindX : kKindY;
    const int angle = row.plane == 0 ? kKindXAngle : kKindYAngle;
    const TracedIons traced = TraceIons(16, 26, image_, kOffFocusEvents,
                                        {{drift_, position}, {drift_, angle}, {image_, position}, {image_, angle}});
    OffFocusResults results;
    if (traced.Blocks() < 2) return results;
    results.slits = traced.Transmission(traced.Blocks() - 2);  // the drift, before the imaging dipole
    results.atSlits = {CentralWidth(traced.values[0]), CentralWidth(traced.values[1])};
    results.imaged = {CentralWidth(traced.values[2]), CentralWidth(traced.values[3])};
    results.passedSlits = static_cast<int>(traced.values[1].size());
    results.passedLine = static_cast<int>(traced.values[3].size());
    return results;
  }

  BLOCK_Drift* drift_ = nullptr;
  BLOCK_D* image_ = nullptr;
};

void ExpectSpreadAgrees(double tracer, double transport, int ions, const char* what) {
  const double error = 1 / std::sqrt(std::max(ions, 1));
  EXPECT_NEAR(tracer / transport, 1.0, kSpreadTolerance + 2 * error)
      << what << ": Monte Carlo " << tracer << " of " << ions << " ions, transport " << transport;
}

TEST_P(SlitImagesAgree, SpreadsBehindTheSlitsAndAtTheImageOfTheTarget) {
  const OffFocusSlit& row = GetParam();
  Build(row);
  const OffFocusResults a = Analytical(row);
  ASSERT_GT(a.slits, 0) << "the transport kept no result";
  const OffFocusResults m = MonteCarlo(row);
  EXPECT_NEAR(m.slits / a.slits, 1.0, kSlitTolerance)
      << "slits: Monte Carlo " << m.slits << ", transport " << a.slits;
  ExpectSpreadAgrees(m.atSlits.position, a.atSlits.position, m.passedSlits, "position at the slits");
  ExpectSpreadAgrees(m.atSlits.angle, a.atSlits.angle, m.passedSlits, "angle behind the slits");
  ExpectSpreadAgrees(m.imaged.position, a.imaged.position, m.passedLine, "position at the image");
  ExpectSpreadAgrees(m.imaged.angle, a.imaged.angle, m.passedLine, "angle at the image");
}

const OffFocusSlit kOffFocusSlits[] = {
    {"HorizontalSlits", 0},
    {"VerticalSlits", 1},
};

INSTANTIATE_TEST_SUITE_P(OffFocus, SlitImagesAgree, testing::ValuesIn(kOffFocusSlits), CaseName());

}  // namespace
