// The analytical transport and the Monte Carlo tracer behind a production target: far out on the
// momentum tail of a fragment near the beam, where the momentum spreads of beam and reaction
// rule, and the spot of a beam of no width, which the angles gained in the target make.

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "distributions/distribution.h"
#include "montecarlo/ParameterKinds.h"
#include "physics/Kinematics.h"
#include "separator/Beam.h"
#include "separator/BlockWalk.h"
#include "separator/LineBeam.h"
#include "separator/LineOptics.h"
#include "tests/montecarlo/engines/EngineComparison.h"
#include "transport/CalcListOperations.h"

namespace {

// A line tuned on the nucleus: target (9Be), stripper of no thickness, a first dipole with the
// first-order map of the shipped example's first dipole (point to point, R16 17.3 mm/%), a drift
// and a second dipole.
class BehindTheTarget : public TransportLine {
 protected:
  static BLOCK_D* BuildLine(int Zp, int Np, double energy, double target, int Z, int N,
                            const BEAM& beam) {
    StartShortLine(Zp, Np, energy, target);
    LineInitialBeam.Assign(beam);
    auto* first = new BLOCK_D(kBlockDipole, nullptr, LineStripper());
    SetExampleFirstDipoleMap(first->OwnMatrix());
    auto* drift = new BLOCK_Drift(nullptr, first);
    drift->SetLength(2.0, false);
    auto* last = new BLOCK_D(kBlockDipole, nullptr, drift);
    for (BLOCK_D* dipole : {first, last})
      for (int plane : {0, 1}) dipole->GetComponent(plane).slit.SetUse(false);
    TuneShortLine(Z, N);
    return first;
  }

  // The transport of the nucleus afresh; none when it kept no record.
  static const Ccalc* Transport(int Z, int N) {
    ClearAllCalculations();
    return TransportedRecord(Z, N);
  }
};

// The first dipole's slits take the ions beyond 3 central widths above the mean of the
// transport's momentum distribution behind the target (with a selection there, the transport
// tabulates that distribution out to 8 widths of the reaction's spread): 77Kr from 78Kr at 250
// MeV/u behind 180 mg/cm2, a fragment near the beam, from a beam without momentum spread or with
// one of 0.5 % (several times the reaction's, one removed neutron). The tracer drew both spreads
// as sums of twelve uniform numbers, whose share beyond 3 widths is 0.75 of the Gaussian's: it
// passed 0.75 and 0.80 of the transport's ions. The whole line's transmission agrees within 5 %
// or two of the tracer's statistical errors beyond (about 500 ions pass). The target is thin
// enough for 4e5 ions to take the time of 1e5 through the thick targets of the other rows.
struct FarTail {
  const char* name;
  double beamSpread;  // [%] of the momentum
};

void PrintTo(const FarTail& row, std::ostream* out) { *out << row.name; }

constexpr int kFarTailEvents = 400000;
constexpr double kFarTailWidths = 3;        // where the slits begin, above the mean momentum
constexpr double kFarTailTolerance = 0.05;  // relative

class FarTailAgrees : public TwoEngines<FarTail, BehindTheTarget> {};

TEST_P(FarTailAgrees, TransmissionOfTheLine) {
  const FarTail& row = GetParam();
  BLOCK_D* first = BuildLine(36, 42, 250, 180, 36, 41, BEAM(0, 0, 0, 0, 0, row.beamSpread));
  ASSERT_NE(Transport(36, 41), nullptr);
  const distribution& exit = *LineStripper()->GetExitMomentum();
  const double from = exit.GetMean() + kFarTailWidths * CentralWidth(exit);
  const double reference = MomentumFromBrho(first->GetBrho(), 36);
  const double x = kExampleFirstDipoleDispersion * 100 * (from - reference) / reference;  // [mm]
  first->GetComponentX().slit.SetInterval(x, x + 100, false, 0);
  first->GetComponentX().slit.SetUse(true);
  RecomputeLineOptics();
  const Ccalc* record = Transport(36, 41);
  ASSERT_NE(record, nullptr);
  const double a = record->GetResult(kColumnTotalTransmission);

  BLOCK* last = NextActiveNonFitBlock(NextActiveNonFitBlock(first));
  const TracedIons traced = TraceIons(36, 41, last, kFarTailEvents);
  ASSERT_GT(traced.Blocks(), 0u);
  const auto passed = static_cast<int>(traced.passed.back());
  ASSERT_GT(passed, 50);
  const double m = static_cast<double>(passed) / kFarTailEvents;
  const double error = 1 / std::sqrt(passed);  // relative, Poisson
  EXPECT_NEAR(m / a, 1.0, kFarTailTolerance + 2 * error)
      << "Monte Carlo " << m << " (" << passed << " ions), transport " << a;
}

const FarTail kFarTails[] = {
    {"ReactionSpreadAlone", 0},
    {"BeamSpreadRules", 0.5},
};

INSTANTIATE_TEST_SUITE_P(NearTheBeam, FarTailAgrees, testing::ValuesIn(kFarTails),
                         [](const testing::TestParamInfo<FarTail>& info) {
                           return std::string(info.param.name);
                         });

// The spot behind the target with a beam of no width (or of 3.3 mrad divergence and no width):
// its central width in the two engines, behind thick targets where the reaction's emission angle
// carried over the thickness left (47Ca, 42S), or that and the straggling together (76Kr), make
// it. Taken as the mean of two lateral spreads over the whole target, the transport's came out
// 0.07 to 0.46 times the tracer's. Within 4 % or two of the tracer's statistical errors beyond
// (a relative 1 / sqrt(n) of n ions).
struct Spot {
  const char* name;
  int Zp, Np;
  double energy;      // [MeV/u]
  double target;      // 9Be [mg/cm2]
  int Z, N;           // the fragment
  double divergence;  // of the beam [mrad]
};

void PrintTo(const Spot& row, std::ostream* out) { *out << row.name; }

constexpr int kSpotEvents = 10000;
constexpr double kSpotTolerance = 0.04;  // relative

class SpotAgrees : public TwoEngines<Spot, BehindTheTarget> {};

TEST_P(SpotAgrees, CentralWidthBehindTheTarget) {
  const Spot& row = GetParam();
  BuildLine(row.Zp, row.Np, row.energy, row.target, row.Z, row.N,
            BEAM(0, row.divergence, 0, row.divergence, 0, 0.15));
  ASSERT_NE(Transport(row.Z, row.N), nullptr);
  const double a = CentralWidth(*LineStripper()->GetComponentX().oc_S);

  const std::vector<double> positions =
      TraceIons(row.Z, row.N, LineStripper(), kSpotEvents, {{LineStripper(), kKindX}}).values[0];
  ASSERT_GT(positions.size(), 1000u);
  const double m = CentralWidth(positions);
  const double error = 1 / std::sqrt(static_cast<double>(positions.size()));
  EXPECT_NEAR(m / a, 1.0, kSpotTolerance + 2 * error)
      << "Monte Carlo " << m << " mm, transport " << a << " mm";
}

const Spot kSpots[] = {
    {"Calcium47", 20, 28, 140, 1800, 20, 27, 0},
    {"Sulfur42", 20, 28, 140, 1800, 16, 26, 0},
    {"Krypton76", 36, 42, 250, 1000, 36, 40, 0},
    {"Krypton76Divergent", 36, 42, 250, 1000, 36, 40, 3.3},
};

INSTANTIATE_TEST_SUITE_P(BeamOfNoWidth, SpotAgrees, testing::ValuesIn(kSpots),
                         [](const testing::TestParamInfo<Spot>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
