// The analytical transport and the Monte Carlo tracer side by side on small lines: each block's
// transmission and the fragment's momentum, position and angle spreads behind the line agree
// within what the analytical engine's deliberate approximations allow (stated per row). Line:
// target (9Be), stripper of no thickness (or a thick carbon one), dipole (optionally with an
// angular acceptance), drift (optionally with slits), optionally a Wien filter switched off,
// dipole; the line tuned on the fragment; one charge state; a fixed seed.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "distributions/distribution.h"
#include "montecarlo/MonteCarloSettings.h"
#include "montecarlo/ParameterKinds.h"
#include "models/NuclideCodeTables.h"
#include "numerics/RandomSource.h"
#include "physics/Kinematics.h"
#include "physics/matter/EnergyStraggling.h"
#include "physics/matter/RangeEnergy.h"
#include "physics/matter/StragglingSamplers.h"
#include "separator/BlockOptic.h"
#include "separator/BlockWalk.h"
#include "separator/BlockWedge.h"
#include "separator/BlockWien.h"
#include "separator/DefaultLine.h"
#include "separator/LineBeam.h"
#include "separator/LineOptics.h"
#include "separator/SlitPair.h"
#include "settings/StragglingSettings.h"
#include "tests/montecarlo/engines/EngineComparison.h"
#include "tests/transport/engine/TransportLineSupport.h"
#include "tests/transport/engine/WedgeShapes.h"
#include "transport/CalcListOperations.h"
#include "transport/InstalledServices.h"
#include "transport/NucleusTransmission.h"
#include "transport/RangeDistribution.h"
#include "transport/SettingFragmentTuning.h"
#include "transport/TransportDistributionTools.h"
#include "transport/TransportDriver.h"
#include "transport/TransportHooks.h"

namespace {

// Events of each run of the tracer: the spreads to about 1.5 %.
constexpr int kEvents = 10000;

struct EngineLine {
  const char* name;
  int Zp, Np;
  double energy;  // of the projectile [MeV/u]
  double target;  // 9Be [mg/cm2]
  int Z, N;       // the fragment; the line is tuned on it
  double slit;        // half-width of the slits in the drift [mm]; 0: none
  double acceptance;  // half-width of the first dipole's angular acceptance [mrad]; 0: none
  int acceptanceShape;  // kShapeSlits (a rectangle) or kShapeEllipse
  // Relative tolerances: of each block's transmission, of the momentum spreads, of the position
  // and angle spreads.
  double transmission;
  double momentum;
  double spread;
  // A Wien filter switched off behind the drift, with the drift's slits: its map takes every
  // ray to itself, so the slits let all the ions through a second time.
  bool filterBehindTheSlits = false;
  double stripper = 0;  // carbon behind the target [mg/cm2]
  bool momentumCompared = true;
};

// The last block of the line that the transport calculates.
BLOCK* LastBlockOfTheLine() {
  BLOCK* last = BlockLine.first;
  for (BLOCK* b = BlockLine.first; b != nullptr; b = NextActiveNonFitBlock(b)) last = b;
  return last;
}

// The spreads of momentum [MeV/c], position [mm] and angle [mrad] in the x plane.
struct Spreads {
  double momentum = 0;
  double position = 0;
  double angle = 0;
};

// What one engine gives: the transmission of each block from the target on, the spreads behind
// the target (momentum and angle) and behind the last block.
struct EngineResults {
  std::vector<double> transmissions;
  Spreads head;
  Spreads behind;
};

class EnginesAgree : public TwoEngines<EngineLine> {
 protected:
  BLOCK* Build(const EngineLine& line) {
    InstallTransportServices();
    GlobalProjectile.SetNuclide(line.Zp, line.Np, line.Zp);
    GlobalProjectile.SetEnergy(line.energy);
    MechanismOptions.reaction = 0;
    MechanismOptions.crossSectionModel = 4;  // EPAX 3.1a
    MechanismOptions.chargeStateOption = 0;
    BlockLine.target->SetThicknessInUnit(line.target, kMgCm2);
    BlockLine.stripper->SetThicknessInUnit(line.stripper, kMgCm2);
    auto* first = new BLOCK_D(kBlockDipole, nullptr, LineStripper());
    if (line.acceptance > 0) {
      first->SetAngAcceptanceShape(line.acceptanceShape);
      for (int plane : {0, 1}) {
        first->GetComponent(plane).angularAcceptanceInUse = true;
        first->GetComponent(plane).angularAcceptance = line.acceptance;
      }
    }
    auto* drift = new BLOCK_Drift(nullptr, first);
    drift->SetLength(2.0, false);
    if (line.slit > 0) {
      drift->GetComponentX().slit.SetInterval(-line.slit, line.slit, false, 0);
      drift->GetComponentX().slit.SetUse(true);
    }
    BLOCK* beforeLast = drift;
    if (line.filterBehindTheSlits) {
      auto* filter = new BLOCK_Wien(nullptr, drift);
      filter->GetComponentX().slit.SetInterval(-line.slit, line.slit, false, 0);
      filter->GetComponentX().slit.SetUse(true);
      filter->GetComponentY().slit.SetUse(false);
      beforeLast = filter;
    }
    auto* last = new BLOCK_D(kBlockDipole, nullptr, beforeLast);
    for (int plane : {0, 1}) last->GetComponent(plane).slit.SetUse(false);
    NumberSections();
    for (int& e : MechanismOptions.sectionElectrons) e = 0;
    BlockLine.columnMap->Refresh();
    SettingFragment.AssignFullyStripped(Celement(line.Z, line.N));
    CalcSettingFragmentTransport();
    RecomputeLineOptics();
    // The tuning gives the filter fields; switched off it has none.
    if (auto* filter = dynamic_cast<BLOCK_Wien*>(last->GetPrev())) filter->E_F = filter->B_F = 0.0;
    return last;
  }

  static EngineResults Analytical(const EngineLine& line, BLOCK* last) {
    EngineResults results;
    const Ccalc* record = TransportedRecord(line.Z, line.N);
    if (record == nullptr) return results;  // the transport ended the line
    results.transmissions = BlockTransmissions(*record);
    BLOCK* head = LineStripper();
    results.head.momentum = CentralWidth(*head->GetExitMomentum());
    results.head.angle = CentralWidth(*head->GetComponentX().o_A);
    results.behind.momentum = CentralWidth(*last->GetExitMomentum());
    results.behind.position = CentralWidth(*last->GetComponentX().oc_S);
    results.behind.angle = CentralWidth(*last->GetComponentX().o_A);
    return results;
  }

  // One run of the tracer through the line: the momentum and angle of the ions behind the
  // target, their position, angle and momentum behind the last block, the blocks'
  // transmissions.
  static EngineResults MonteCarlo(const EngineLine& line, BLOCK* last) {
    const BLOCK* head = LineStripper();
    const TracedIons traced = TraceIons(line.Z, line.N, last, kEvents,
                                        {{head, kKindMomentum}, {head, kKindXAngle}, {last, kKindX},
                                         {last, kKindXAngle}, {last, kKindMomentum}});
    EngineResults results;
    for (std::size_t i = 0; i < traced.Blocks(); ++i) results.transmissions.push_back(traced.Transmission(i));
    results.head = {CentralWidth(traced.values[0]), 0, CentralWidth(traced.values[1])};
    results.behind = {CentralWidth(traced.values[4]), CentralWidth(traced.values[2]), CentralWidth(traced.values[3])};
    return results;
  }
};

TEST_P(EnginesAgree, BlockByBlockAndBehindTheLine) {
  const EngineLine& line = GetParam();
  BLOCK* last = Build(line);
  const EngineResults a = Analytical(line, last);
  const EngineResults m = MonteCarlo(line, last);

  ASSERT_EQ(a.transmissions.size(), m.transmissions.size());
  for (std::size_t i = 0; i < a.transmissions.size(); ++i) {
    EXPECT_NEAR(m.transmissions[i], a.transmissions[i], line.transmission * a.transmissions[i])
        << "block " << i;
  }
  if (line.momentumCompared) {
    EXPECT_NEAR(m.head.momentum, a.head.momentum, line.momentum * a.head.momentum);
    EXPECT_NEAR(m.behind.momentum, a.behind.momentum, line.momentum * a.behind.momentum);
  }
  EXPECT_NEAR(m.head.angle, a.head.angle, line.spread * a.head.angle);
  EXPECT_NEAR(m.behind.position, a.behind.position, line.spread * a.behind.position);
  EXPECT_NEAR(m.behind.angle, a.behind.angle, line.spread * a.behind.angle);
}

// The transport writes the elliptic acceptance as a product over the planes: behind it the angles
// in one plane are a truncated Gaussian, the tracer's the narrower projection of the ellipse, and
// 17 % more of the ions pass slits further on. Behind slits in a dispersive plane each momentum
// keeps the share of its ions that pass them (cut only to the reach of that share, the momentum
// spread behind them came out 4 to 5 % wider; now within 1 %). In thick targets the straggling differs with the depth of birth: the tracer's
// angles are a mix of Gaussians of several widths, narrower in their core than the transport's
// one Gaussian of the mean variance (by up to 5 %).
const EngineLine kLines[] = {
    // name, projectile, E, target, fragment, slit, acceptance and its shape, tolerances
    {"CalciumThinTarget", 20, 28, 140, 100, 16, 26, 0, 0, kShapeSlits, 0.05, 0.05, 0.05},
    {"CalciumSlits", 20, 28, 140, 500, 16, 26, 5, 0, kShapeSlits, 0.05, 0.05, 0.05},
    {"CalciumSlitsTwice", 20, 28, 140, 500, 16, 26, 5, 0, kShapeSlits, 0.05, 0.05, 0.05, true},
    {"CalciumAcceptance", 20, 28, 140, 500, 16, 26, 0, 10, kShapeSlits, 0.05, 0.05, 0.05},
    {"Calcium47", 20, 28, 140, 1000, 20, 27, 0, 0, kShapeSlits, 0.05, 0.05, 0.05},
    {"Magnesium30", 20, 28, 140, 1000, 12, 18, 0, 0, kShapeSlits, 0.05, 0.05, 0.05},
    {"CalciumThickTarget", 20, 28, 140, 1800, 16, 26, 0, 0, kShapeSlits, 0.05, 0.05, 0.07},
    {"CalciumStoppingInTarget", 20, 28, 140, 2500, 16, 26, 0, 0, kShapeSlits, 0.05, 0.05, 0.07},
    {"UraniumSlitsAndEllipse", 92, 146, 345, 1000, 50, 82, 5, 8, kShapeEllipse, 0.2, 0.05, 0.05},
};

// The unreacted 48Ca beam through a 1000 mg/cm2 carbon stripper behind a thin target, which it
// leaves with two thirds of its energy: behind the stripper the angles are the multiple
// scattering of the whole layer (3.5 mrad; Highland's formula gives 3.6 mrad). The tracer
// carries the ions through the stripper in 100 slices, each adding the growth of the layer's
// scattering. The transport folds each layer's scattering as a Gaussian cut at +-2 sigma, whose
// central 68 % is 0.94 of the Gaussian's: angles and positions to 8 %. The momentum spreads of
// the unreacted beam are not compared (the transport gives it a spread of 20 MeV/c behind the
// target alone, where the tracer's ions straggle by 5 MeV/c).
const EngineLine kStripperLines[] = {
    {"CalciumBeamThickStripper", 20, 28, 140, 100, 20, 28, 0, 0, kShapeSlits, 0.05, 0.05, 0.08, false, 1000, false},
};

const auto kLineName = [](const testing::TestParamInfo<EngineLine>& info) { return std::string(info.param.name); };
INSTANTIATE_TEST_SUITE_P(Lines, EnginesAgree, testing::ValuesIn(kLines), kLineName);
INSTANTIATE_TEST_SUITE_P(StripperLines, EnginesAgree, testing::ValuesIn(kStripperLines), kLineName);

// Settings on the tail of a nucleus's momentum distribution, where a separator is often set to
// take a nucleus out of its neighbours. The shipped example: 48Ca at 140 MeV/u on 9Be of
// 1800 mg/cm2, the line of a fresh start (its beam spread 0.15 % in momentum, its target's slits
// +-15 mm) with the 200 micron aluminium degrader in its wedge, tuned on 42S. Of 44Ar the first
// dipole takes ions 3 sigma above the mean momentum behind the target, made near the target's
// entrance. Each block's transmission and the rate agree within the tolerance of the row: the
// tail is steep (a shift of the momentum window by a tenth of its width changes the rate by about
// a sixth), and with the angular acceptances the transport follows the angles of the selected
// ions only through their depths of birth, not their own momenta (the tracer with 4e5 ions
// passes 1.05 times as many through the first dipole, with a statistical error of 4 %). Of the
// 1e5 ions here 120 to 250 pass the line: the tracer's statistical error of the rate is 6 to 9 %.
struct TailSetting {
  const char* name;
  int Z, N;                 // the nucleus calculated
  bool angularAcceptances;  // the blocks' angular acceptances in use
  double tolerance;         // relative, of each block's transmission and of the rate
};

// Events of each run of the tracer: a few hundred ions of 44Ar reach the end.
constexpr int kTailEvents = 100000;
constexpr double kExampleDegraderMicron = 200;

class TailSettingsAgree : public TwoEngines<TailSetting> {
 protected:
  static void BuildExampleLine(bool angularAcceptances) {
    InstallTransportServices();
    GlobalProjectile.SetNuclide(20, 28, 20);
    GlobalProjectile.SetEnergy(140.0);
    CreateDefaultLine();
    LineTarget()->GetComponentX().slit.SetHalfWidth(15, kEdgeExchange);
    LineTarget()->GetComponentY().slit.SetHalfWidth(15, kEdgeExchange);
    LineInitialBeam.Assign(BEAM(1.5, 3.3, 1.5, 3.3, 0, 0.15));
    for (BLOCK* b = BlockLine.first; b != nullptr; b = b->GetNext()) {
      if (auto* wedge = dynamic_cast<BLOCK_Wedge*>(b))
        wedge->SetThicknessInUnit(kExampleDegraderMicron, kMicron);
      for (int plane : {0, 1}) {
        BLOCK_Component& c = b->GetComponent(plane);
        c.angularAcceptanceInUse = angularAcceptances && c.angularAcceptance > 0;
      }
    }
    SettingFragment.AssignFullyStripped(Celement(16, 26));
    CalcSettingFragmentTransport();
    RecomputeLineOptics();
  }

  // Each block's transmission from the target on, then the rate's share of the production (the
  // transmission of the whole line).
  static std::vector<double> Analytical(const TailSetting& row) {
    const Ccalc* record = TransportedRecord(row.Z, row.N);
    if (record == nullptr) return {};
    std::vector<double> results = BlockTransmissions(*record);
    results.push_back(record->GetResult(kColumnTotalTransmission));
    return results;
  }

  static std::vector<double> MonteCarlo(const TailSetting& row) {
    const TracedIons traced = TraceIons(row.Z, row.N, LastBlockOfTheLine(), kTailEvents);
    std::vector<double> results;
    for (std::size_t i = 0; i < traced.Blocks(); ++i) results.push_back(traced.Transmission(i));
    if (traced.Blocks() > 0) results.push_back(static_cast<double>(traced.passed.back()) / kTailEvents);
    return results;
  }
};

TEST_P(TailSettingsAgree, BlockByBlockAndRate) {
  const TailSetting& row = GetParam();
  BuildExampleLine(row.angularAcceptances);
  const std::vector<double> a = Analytical(row);
  const std::vector<double> m = MonteCarlo(row);
  ASSERT_EQ(a.size(), m.size()) << "the transport kept no result";
  for (std::size_t i = 0; i < a.size(); ++i) {
    const char* what = i + 1 < a.size() ? "block " : "the whole line, ";
    EXPECT_NEAR(m[i], a[i], row.tolerance * a[i]) << what << i;
  }
}

const TailSetting kTailSettings[] = {
    {"ExampleArgon44", 18, 26, false, 0.2},
    {"ExampleArgon44Acceptances", 18, 26, true, 0.2},
};

INSTANTIATE_TEST_SUITE_P(Example, TailSettingsAgree, testing::ValuesIn(kTailSettings),
                         [](const testing::TestParamInfo<TailSetting>& info) {
                           return std::string(info.param.name);
                         });

// The shipped example with a thick degrader in its wedge (the wedge shaped for the focal-plane
// detector, the Wien filter at its field, the line tuned on 42S): the fragments lose up to half
// their energy in it and straggle there by several mrad. Behind the second dipole the vertical
// angles are its (y'|y) and (y'|y') (-0.32, -2.4) of those behind the wedge. The transport
// carries the straggling in the wedge back to the target's source angles through the inverse of
// the first dipole's map ((y|y) -4.26), so that it comes out there as the second dipole's own
// (y'|y') of it; folded in as it stood, it came out as the whole line's (y'|y'), 0.27 instead of
// 2.4, and the analytical angles were 0.7 to 0.8 of the tracer's behind 1500 micron. Behind the
// first dipole's slits (a momentum window in its dispersive plane) each momentum keeps the share
// of its ions that the image of the sources lets through: cut only to the reach of that share,
// the momentum spread came out 10 to 15 % wider than the tracer's, behind the wedge too, and the
// second dipole's momentum slit passed as much fewer.
// A fragment near the beam: 76Kr from 78Kr at 250 MeV/u behind 1000 mg/cm2, the line tuned on
// 72Se, the first dipole's slits +-3 mm, which take 76Kr on the flank of its momentum
// distribution. Its reaction's spread is narrow (Goldhaber's width of two removed nucleons), so
// that the beam's own spread (0.15 %), which grows through the thick target as the ions slow
// down, is a good part of its momentum spread behind the target: folded in at the exit with its
// relative size at the entrance, it left that spread 7 % narrower than the tracer's and passed 13
// % fewer through the slits.
// Compared: each block's transmission up to the second dipole and the vertical angle spread
// behind it, within 10 % or two of the tracer's statistical errors beyond (1500 micron: about
// 200 ions pass the second dipole's momentum slit of 20000; of 10000, 1.23 to 1.28 times the
// transport's 0.078 passed it where 1e5 ions give 1.03).
struct ThickDegrader {
  const char* name;
  double degrader;  // aluminium in the wedge [micron]
  int Z, N;         // the nucleus calculated
  // The beam and the target when not the example's, the setting fragment, the half-width of the
  // first dipole's horizontal slits (0: the example's) [mm].
  int Zp = 20, Np = 28;
  double energy = 140;   // [MeV/u]
  double target = 1800;  // 9Be [mg/cm2]
  int Zs = 16, Ns = 26;
  double firstSlit = 0;
  double slope = 0;  // of the wedge [mrad]; 0: homogeneous, as the example has it
};

void PrintTo(const ThickDegrader& row, std::ostream* out) { *out << row.name; }

constexpr int kDegraderEvents = 20000;
constexpr double kDegraderTolerance = 0.1;  // relative
constexpr double kExampleWienField = 10;    // [kV/m], the shipped example's

// The example line; returns its second dipole.
BLOCK* BuildExampleLine(const ThickDegrader& row) {
  InstallTransportServices();
  GlobalProjectile.SetNuclide(row.Zp, row.Np, row.Zp);
  GlobalProjectile.SetEnergy(row.energy);
  CreateDefaultLine();
  BlockLine.target->SetThicknessInUnit(row.target, kMgCm2);
  LineInitialBeam.Assign(BEAM(1.5, 3.3, 1.5, 3.3, 0, 0.15));
  if (row.firstSlit > 0) {
    BLOCK* first = NextActiveNonFitBlock(LineStripper());
    first->GetComponentX().slit.SetHalfWidth(row.firstSlit, kEdgeExchange);
  }
  BLOCK* focalPlane = nullptr;
  BLOCK_Wedge* wedge = nullptr;
  for (BLOCK* b = BlockLine.first; b != nullptr; b = b->GetNext()) {
    if (auto* w = dynamic_cast<BLOCK_Wedge*>(b)) wedge = w;
    if (auto* wien = dynamic_cast<BLOCK_Wien*>(b)) wien->E_F = kExampleWienField;
    if (wedge != nullptr && b != wedge && b->IsMatter() && focalPlane == nullptr) focalPlane = b;
  }
  EXPECT_TRUE(wedge != nullptr && focalPlane != nullptr);
  wedge->SetThicknessInUnit(row.degrader, kMicron);
  wedge->SetCalculateForBlock(focalPlane);
  if (row.slope != 0) {
    wedge->SetShapeKind(kWedgeSlope);
    wedge->SetSlopeAngle(row.slope);
  }
  SettingFragment.AssignFullyStripped(Celement(row.Zs, row.Ns));
  CalcSettingFragmentTransport();
  RecomputeLineOptics();
  return NextActiveNonFitBlock(wedge);
}

// What an engine gives up to a block of the line: the transmission of each block from the target
// on, and the vertical angle and momentum spreads behind the block.
struct ResultsUpTo {
  std::vector<double> transmissions;
  std::vector<std::int64_t> arrivals;  // the tracer's ions that reach each block
  double angle = 0;                    // [mrad]
  double momentum = 0;                 // [MeV/c]
  int passed = 0;                      // the tracer's ions behind the block
};

ResultsUpTo AnalyticalUpTo(int Z, int N, BLOCK* at) {
  ResultsUpTo results;
  const Ccalc* record = TransportedRecord(Z, N);
  if (record == nullptr) return results;
  results.transmissions = BlockTransmissions(*record, at);
  results.angle = CentralWidth(*at->GetComponentY().o_A);
  results.momentum = CentralWidth(*at->GetExitMomentum());
  return results;
}

ResultsUpTo TracerUpTo(int Z, int N, BLOCK* at, int events) {
  const TracedIons traced = TraceIons(Z, N, at, events, {{at, kKindYAngle}, {at, kKindMomentum}});
  ResultsUpTo results;
  for (std::size_t i = 0; i < traced.Blocks(); ++i) results.transmissions.push_back(traced.Transmission(i));
  results.arrivals = traced.arrivals;
  results.angle = CentralWidth(traced.values[0]);
  results.momentum = CentralWidth(traced.values[1]);
  results.passed = static_cast<int>(traced.values[0].size());
  return results;
}

// Each block's transmission within the relative tolerance or two of the tracer's binomial
// errors beyond.
void ExpectTransmissionsAgree(const ResultsUpTo& a, const ResultsUpTo& m, double tolerance) {
  ASSERT_EQ(a.transmissions.size(), m.transmissions.size());
  for (std::size_t i = 0; i < a.transmissions.size(); ++i) {
    const double t = m.transmissions[i];
    const double error = t > 0 ? std::sqrt((1 - t) / (t * static_cast<double>(std::max<std::int64_t>(m.arrivals[i], 1)))) : 1.0;
    EXPECT_NEAR(t / a.transmissions[i], 1.0, tolerance + 2 * error)
        << "block " << i << ": Monte Carlo " << t << ", transport " << a.transmissions[i];
  }
}

class ThickDegraderAgrees : public TwoEngines<ThickDegrader> {};

TEST_P(ThickDegraderAgrees, TransmissionAndVerticalAngleBehindTheSecondDipole) {
  const ThickDegrader& row = GetParam();
  BLOCK* dipole = BuildExampleLine(row);
  const ResultsUpTo a = AnalyticalUpTo(row.Z, row.N, dipole);
  ASSERT_FALSE(a.transmissions.empty()) << "the transport kept no result";
  const ResultsUpTo m = TracerUpTo(row.Z, row.N, dipole, kDegraderEvents);
  ExpectTransmissionsAgree(a, m, kDegraderTolerance);
  // The relative error of a Gaussian's width from n values: 1 / sqrt(2 n).
  const double error = 1 / std::sqrt(2.0 * std::max(m.passed, 1));
  EXPECT_NEAR(m.angle / a.angle, 1.0, kDegraderTolerance + 2 * error)
      << "Monte Carlo " << m.angle << " mrad, transport " << a.angle << " mrad";
}

const ThickDegrader kThickDegraders[] = {
    {"Sulfur42At800", 800, 16, 26},       {"Phosphorus40At800", 800, 15, 25},
    {"Silicon38At800", 800, 14, 24},      {"Sulfur42At1500", 1500, 16, 26},
    {"Phosphorus40At1500", 1500, 15, 25}, {"Silicon38At1500", 1500, 14, 24},
    {"Krypton76NearTheBeam", 200, 36, 40, 36, 42, 250, 1000, 34, 38, 3},
};

INSTANTIATE_TEST_SUITE_P(Example, ThickDegraderAgrees, testing::ValuesIn(kThickDegraders),
                         [](const testing::TestParamInfo<ThickDegrader>& info) {
                           return std::string(info.param.name);
                         });

// The tracer's probe behind a layer holds the ions that leave it. With the Moyal shape (the
// default) the tracer draws a layer's energy straggling at its exit, and an ion whose draw takes
// its energy stops there after the block has stored its values: 36S from 40Ar at 140 MeV/u
// behind 1800 mg/cm2, near the end of its range in 2000 micron of aluminium in the wedge, where
// about half the ions stop and one in a hundred by its draw. Counted in, such ions made the
// tracer's momentum spread behind a wedge of the manual's 40Ar line 1.19 times the transport's
// instead of 0.87.
class ProbeBehindAStoppingLayer : public ThickDegraderAgrees {};

TEST_F(ProbeBehindAStoppingLayer, HoldsOnlyTheIonsThatLeaveIt) {
  const ThickDegrader row{"Sulfur36At2000", 2000, 16, 20, 18, 22, 140, 1800, 16, 20};
  BLOCK* wedge = PrevActiveNonFitBlock(BuildExampleLine(row));
  const TracedIons traced = TraceIons(row.Z, row.N, wedge, 4000, {{wedge, kKindMomentum}});
  ASSERT_GT(traced.Blocks(), 0u) << "the tracer cannot start the nucleus";
  const std::size_t last = traced.Blocks() - 1;
  ASSERT_GT(traced.passed[last], 0);
  ASSERT_LT(traced.passed[last], traced.arrivals[last]) << "the wedge stops none of the ions";
  EXPECT_EQ(static_cast<std::int64_t>(traced.values[0].size()), traced.passed[last]);
}

// Slits that select momentum: the first dipole's horizontal slits of +-3 mm (its dispersion
// 17.3 mm/%: a window of +-0.17 %), and the second dipole's of +-10 mm behind a degrader in the
// wedge, which give the ions the spread of their straggling there; behind them the Wien filter
// with slits of +-10 mm at the same positions. Each block's transmission agrees as in the rows
// above; a block where the tracer loses none of its ions loses at most 0.1 % in the transport
// (the Wien filter's slits once cut again what the second dipole's had let through: 0.7 to
// 0.9 %); and the momentum spread behind the block agrees within 5 % or two of the tracer's
// statistical errors beyond (the relative error of the central width from n ions: about
// 1 / sqrt(n)). Faults this caught: a momentum at the edges of the first dipole's window kept
// twice the share of its ions that pass (the share taken relative to the flattened top of the
// gate function: 72Se from 78Kr 0.83 of the tracer's spread); the straggling of a point of the
// set, which the second dipole's slits cut to their window, passed whole (42S behind 2000
// micron of aluminium 0.46, 72Se 0.85); and the position spread of that straggling at the second
// dipole was its momentum spread times the dispersion of the line less the first dipole's
// magnified, at the momenta before the degrader: 0.30 instead of 0.45 mm per MeV/c for 42S.
struct MomentumSlit {
  const char* name;
  ThickDegrader line;  // the line and the nucleus calculated
  int block;           // compared behind: 1 the first dipole, 3 the second, 4 the Wien filter
  int events;          // of the tracer
};

void PrintTo(const MomentumSlit& row, std::ostream* out) { *out << row.name; }

constexpr double kMomentumTolerance = 0.05;  // relative
// Where the tracer loses none of at least kNoLossIons ions, the transport loses at most kNoLoss.
constexpr double kNoLoss = 1e-3;
constexpr int kNoLossIons = 1000;

class MomentumSlitsAgree : public TwoEngines<MomentumSlit> {};

TEST_P(MomentumSlitsAgree, TransmissionsAndMomentumSpreadBehindTheSlits) {
  const MomentumSlit& row = GetParam();
  BuildExampleLine(row.line);
  BLOCK* at = LineStripper();
  for (int i = 0; i < row.block; ++i) at = NextActiveNonFitBlock(at);
  const ResultsUpTo a = AnalyticalUpTo(row.line.Z, row.line.N, at);
  ASSERT_FALSE(a.transmissions.empty()) << "the transport kept no result";
  const ResultsUpTo m = TracerUpTo(row.line.Z, row.line.N, at, row.events);
  ExpectTransmissionsAgree(a, m, kDegraderTolerance);
  for (std::size_t i = 0; i < a.transmissions.size(); ++i) {
    if (m.transmissions[i] == 1 && m.arrivals[i] >= kNoLossIons) {
      EXPECT_GT(a.transmissions[i], 1 - kNoLoss) << "block " << i << " loses ions the tracer keeps";
    }
  }
  const double error = 1 / std::sqrt(std::max(m.passed, 1));
  EXPECT_NEAR(m.momentum / a.momentum, 1.0, kMomentumTolerance + 2 * error)
      << "Monte Carlo " << m.momentum << " MeV/c of " << m.passed << " ions, transport "
      << a.momentum << " MeV/c";
}

// 78Kr at 250 MeV/u on 1000 mg/cm2, the line tuned on 72Se; the example's 48Ca line tuned on
// 42S. About 1700 ions of 72Se of 10000 pass the first dipole's slits, 5000 the second
// dipole's behind 2000 micron (and all of them the Wien filter's); of 42S 145 of 30000 the
// second dipole's behind 2000 micron.
constexpr ThickDegrader kSelenium72{"", 0, 34, 38, 36, 42, 250, 1000, 34, 38, 3};
constexpr ThickDegrader kSelenium72At2000{"", 2000, 34, 38, 36, 42, 250, 1000, 34, 38};
constexpr ThickDegrader kSulfur42At2000{"", 2000, 16, 26};
constexpr ThickDegrader kSulfur42WithoutDegrader{"", 0, 16, 26};

const MomentumSlit kMomentumSlits[] = {
    {"Selenium72BehindTheFirstDipolesSlits", kSelenium72, 1, 10000},
    {"Selenium72BehindTheSecondDipoleAndWienFilterAt2000", kSelenium72At2000, 4, 10000},
    {"Sulfur42BehindTheSecondDipolesSlitsAt2000", kSulfur42At2000, 3, 30000},
    {"Sulfur42BehindTheWienFiltersSlitsWithoutDegrader", kSulfur42WithoutDegrader, 4, 10000},
};

INSTANTIATE_TEST_SUITE_P(Example, MomentumSlitsAgree, testing::ValuesIn(kMomentumSlits),
                         [](const testing::TestParamInfo<MomentumSlit>& info) {
                           return std::string(info.param.name);
                         });

// Thick targets behind which a line tuned on 42S takes other fragments through the angular
// acceptance of its first dipole (10 mrad, no slits), the dipole with the first-order optics of
// the shipped example's first dipole (R16 17.3 mm/%, R26 3.51 mrad/%). The acceptance acts at the
// dipole's entrance, where nothing disperses: it selects angles, not momenta, in both engines.
// (Read as a momentum window of +-2.85 % through the dipole's own R26, it once weighted the
// depths of birth, and so the angles, of a selection that does not exist: 18 % too many of 44Ar
// passed behind 1000 mg/cm2, 22 % too few of 30Mg behind 2500 mg/cm2.) The whole line's
// transmission agrees within 10 %, two to three times the tracer's statistical error.
struct AcceptanceBehindThickTarget {
  const char* name;
  double target;  // 9Be [mg/cm2]
  int Z, N;       // the nucleus calculated
};

void PrintTo(const AcceptanceBehindThickTarget& row, std::ostream* out) { *out << row.name; }

// Events of each run of the tracer: a few hundred to a few thousand ions pass.
constexpr int kAcceptanceEvents = 12000;

constexpr double kFirstDipoleAcceptance = 10;  // [mrad]
constexpr double kTransmissionTolerance = 0.1;  // relative

class FirstDipoleAcceptanceAgrees : public TwoEngines<AcceptanceBehindThickTarget> {
 protected:
  static void BuildLine(const AcceptanceBehindThickTarget& row) {
    InstallTransportServices();
    GlobalProjectile.SetNuclide(20, 28, 20);
    GlobalProjectile.SetEnergy(140);
    MechanismOptions.reaction = 0;
    MechanismOptions.crossSectionModel = 4;  // EPAX 3.1a
    MechanismOptions.chargeStateOption = 0;
    BlockLine.target->SetThicknessInUnit(row.target, kMgCm2);
    BlockLine.stripper->SetThicknessInUnit(0, kMgCm2);
    auto* first = new BLOCK_D(kBlockDipole, nullptr, LineStripper());
    SetExampleFirstDipoleMap(first->OwnMatrix());
    for (int plane : {0, 1}) {
      BLOCK_Component& c = first->GetComponent(plane);
      c.slit.SetUse(false);
      c.angularAcceptanceInUse = true;
      c.angularAcceptance = kFirstDipoleAcceptance;
    }
    auto* drift = new BLOCK_Drift(nullptr, first);
    drift->SetLength(2.0, false);
    auto* last = new BLOCK_D(kBlockDipole, nullptr, drift);
    for (int plane : {0, 1}) last->GetComponent(plane).slit.SetUse(false);
    NumberSections();
    for (int& e : MechanismOptions.sectionElectrons) e = 0;
    BlockLine.columnMap->Refresh();
    SettingFragment.AssignFullyStripped(Celement(16, 26));
    CalcSettingFragmentTransport();
    RecomputeLineOptics();
  }

  // The transmission of the whole line (the product of the blocks'), or none when the transport
  // kept no record.
  static std::optional<double> Analytical(const AcceptanceBehindThickTarget& row) {
    const Ccalc* record = TransportedRecord(row.Z, row.N);
    if (record == nullptr) return std::nullopt;
    double transmission = 1;
    for (double t : BlockTransmissions(*record)) transmission *= t;
    return transmission;
  }

  static double MonteCarlo(const AcceptanceBehindThickTarget& row) {
    const TracedIons traced = TraceIons(row.Z, row.N, LastBlockOfTheLine(), kAcceptanceEvents);
    EXPECT_GT(traced.Blocks(), 0u);
    return traced.Blocks() > 0 ? static_cast<double>(traced.passed.back()) / kAcceptanceEvents : 0.0;
  }
};

TEST_P(FirstDipoleAcceptanceAgrees, TransmissionOfTheLine) {
  const AcceptanceBehindThickTarget& row = GetParam();
  BuildLine(row);
  const std::optional<double> a = Analytical(row);
  ASSERT_TRUE(a.has_value()) << "the transport kept no result";
  const double m = MonteCarlo(row);
  EXPECT_NEAR(m / *a, 1.0, kTransmissionTolerance) << "Monte Carlo " << m << ", transport " << *a;
}

const AcceptanceBehindThickTarget kAcceptancesBehindThickTargets[] = {
    {"Argon44", 1000, 18, 26},   {"Silicon38", 1000, 14, 24},    {"Magnesium30", 1000, 12, 18},
    {"Silicon38Thick", 2500, 14, 24}, {"Magnesium30Thick", 2500, 12, 18},
};

// 44Ar behind 2500 mg/cm2: the beam stops in the target and 44Ar, made anywhere at its
// momentum of birth, stops in the target; only the fast side of the reaction's spread, made
// near the entrance, leaves. The transport keeps a record for it. Reference: the tracer with
// 2e5 ions (fixed seed 4711), of which 113 leave the target (5.65e-4, statistical error 9 %)
// and 19 to 22 pass the line (about 1.0e-4 over two runs, 16 %). The transport's share behind
// the target agrees within 25 %; the line's transmission, 1.4e-4, within a factor of two (so
// far out on a steep tail small differences of the spreads change the share by tens of per cent).
class TailLeavesAThickTarget : public FirstDipoleAcceptanceAgrees {};

TEST_F(TailLeavesAThickTarget, TransportKeepsARecordOfTheIonsThatLeave) {
  const AcceptanceBehindThickTarget row{"Argon44Thick", 2500, 18, 26};
  BuildLine(row);
  const std::optional<double> line = Analytical(row);
  ASSERT_TRUE(line.has_value()) << "the transport kept no result";
  EXPECT_NEAR(BlockLine.target->Transmission() / 5.65e-4, 1.0, 0.25);
  EXPECT_GT(*line, 0.5e-4);
  EXPECT_LT(*line, 2.0e-4);
}

INSTANTIATE_TEST_SUITE_P(ThickTargets, FirstDipoleAcceptanceAgrees,
                         testing::ValuesIn(kAcceptancesBehindThickTargets),
                         [](const testing::TestParamInfo<AcceptanceBehindThickTarget>& info) {
                           return std::string(info.param.name);
                         });

// A wedge of constant slope in the example's line, as its manual runs it: at the slope where the
// setting fragment passes best the images of the momenta at the second dipole are drawn
// together, close to where they no longer depend on the momentum, and near it they fold back
// onto each other; across the beam spot the wedge's thickness changes, and so does the momentum
// behind it with the spot's sources. Each block's transmission up to the end of the line agrees
// within 10 % or two of the tracer's statistical errors beyond, for every nucleus of which 1 %
// or more pass (the far tails, 38Si and 41S, pass 0.1 % and less: the tracer's images have
// longer tails). Faults these rows caught: the points' weights were read as ions per
// millimetre of images the wedge had drawn together, which put them 1.2 to 1.3 mm off (MC/AN
// at the second dipole behind 2 mrad 1.17 for 40P, 1.24 for 43Cl, 0.83 for 41P); and the
// change across the spot was a spread of every point's momentum apart from the spot's image
// (MC/AN of 40P behind 1.5 mrad 1.17). Lines: the example's (800 micron, 2 mrad and its best
// 1.5 mrad), 136Xe at 200 MeV/u on 1000 mg/cm2 tuned on 132Sn (1000 micron, its best 1.6 mrad)
// and 58Ni at 140 MeV/u on 1000 mg/cm2 tuned on 53Fe (800 micron, its best 1.5 mrad; of 54Co,
// which the first dipole's slits take from the tail of its momenta, the tracer passes 0.86 of
// the transport's with the flat wedge too).
struct SlopedWedge {
  const char* name;
  ThickDegrader line;  // the line and the nucleus calculated
  int events;          // of the tracer
};

void PrintTo(const SlopedWedge& row, std::ostream* out) { *out << row.name; }

constexpr ThickDegrader ExampleWedge(double slope, int Z, int N) {
  return {"", 800, Z, N, 20, 28, 140, 1800, 16, 26, 0, slope};
}
constexpr ThickDegrader XenonWedge(int Z, int N) {
  return {"", 1000, Z, N, 54, 82, 200, 1000, 50, 82, 0, 1.6};
}
constexpr ThickDegrader NickelWedge(int Z, int N) {
  return {"", 800, Z, N, 28, 30, 140, 1000, 26, 27, 0, 1.5};
}

class SlopedWedgeAgrees : public TwoEngines<SlopedWedge> {};

TEST_P(SlopedWedgeAgrees, TransmissionsUpToTheEndOfTheLine) {
  const SlopedWedge& row = GetParam();
  BuildExampleLine(row.line);
  BLOCK* last = LastBlockOfTheLine();
  const ResultsUpTo a = AnalyticalUpTo(row.line.Z, row.line.N, last);
  ASSERT_FALSE(a.transmissions.empty()) << "the transport kept no result";
  const ResultsUpTo m = TracerUpTo(row.line.Z, row.line.N, last, row.events);
  ExpectTransmissionsAgree(a, m, kDegraderTolerance);
}

// Events of each row: enough for about 800 ions to pass the whole line (from the share that
// passes, in parentheses), so that the tracer's error of the blocks' shares stays below 3.5 % and
// each row's window, 10 % and two errors, below the faults above (17 %); more would only narrow
// the window of rows that pass well.
const SlopedWedge kSlopedWedges[] = {
    {"Example2mradSulfur42", ExampleWedge(2, 16, 26), 10000},          // 9.9 %
    {"Example2mradPhosphorus40", ExampleWedge(2, 15, 25), 25000},      // 3.5 %
    {"Example2mradPhosphorus41", ExampleWedge(2, 15, 26), 40000},      // 1.8 %
    {"Example2mradChlorine43", ExampleWedge(2, 17, 26), 20000},        // 3.9 %
    {"Example2mradChlorine44", ExampleWedge(2, 17, 27), 15000},        // 6.4 %
    {"ExampleBestSlopePhosphorus40", ExampleWedge(1.5, 15, 25), 35000},  // 2.5 %
    {"ExampleBestSlopeChlorine43", ExampleWedge(1.5, 17, 26), 30000},    // 2.7 %
    {"ExampleBestSlopeChlorine44", ExampleWedge(1.5, 17, 27), 20000},    // 4.2 %
    {"XenonBestSlopeCadmium130", XenonWedge(48, 82), 8000},            // 12 %
    {"XenonBestSlopeTellurium134", XenonWedge(52, 82), 20000},         // 3.9 %
    {"NickelBestSlopeIron53", NickelWedge(26, 27), 5000},              // 36 %
    {"NickelBestSlopeManganese52", NickelWedge(25, 27), 15000},        // 5.4 %
};

INSTANTIATE_TEST_SUITE_P(Example, SlopedWedgeAgrees, testing::ValuesIn(kSlopedWedges),
                         [](const testing::TestParamInfo<SlopedWedge>& info) {
                           return std::string(info.param.name);
                         });

// The transport's images at the second dipole (its slits open) behind the sloped wedge against a
// first-order calculation of its own: over the transport's momenta p1 at the first dipole,
// x1 = (x|delta)1 delta1 at the wedge, the momentum p2 behind the wedge's thickness there (times
// the mean path 1 / cos a of the ions crossing at the first dipole's angles) from the range
// tables, x2 = (x|x)2 x1 + (x|delta)2 delta2; the mean of x2 within 0.15 mm (0.03 mm and less
// behind 2 mrad, 0.1 mm near the fold; 1.2 to 1.3 mm apart behind 2 mrad, where the points'
// weights were read as ions per millimetre; 0.6 mm for 43Cl and 53Fe at their best slope, where
// the images fold back and were taken as made monotonic). The image of the spot, the target's sources (r.m.s. width s1 at the first
// dipole): ((x|x)2 + (x|delta)2 k) s1 with k = d delta2 / d x1 across the wedge's slope, within
// 3 % (0.65 to 0.72 of it on the example's line, 0.43 on the 58Ni line, while the change across
// the spot was a spread of the points' momenta).
struct WedgeImage {
  const char* name;
  ThickDegrader line;  // the line and the nucleus calculated
};

void PrintTo(const WedgeImage& row, std::ostream* out) { *out << row.name; }

class SlopedWedgeImages : public TwoEngines<WedgeImage> {};

TEST_P(SlopedWedgeImages, AtTheSecondDipoleAsTheFirstOrderOpticsGiveThem) {
  const WedgeImage& row = GetParam();
  BLOCK* second = BuildExampleLine(row.line);
  for (int plane : {0, 1}) second->GetComponent(plane).slit.SetUse(false);
  BLOCK* first = NextActiveNonFitBlock(LineStripper());
  auto* wedge = dynamic_cast<BLOCK_Wedge*>(PrevActiveBlock(second));
  ASSERT_NE(wedge, nullptr);
  const Ccalc* record = TransportedRecord(row.line.Z, row.line.N);
  ASSERT_NE(record, nullptr) << "the transport kept no result";

  const Ccalc nucleus(row.line.Z, row.line.N);
  const double E = record->GetResult(kColumnEnergyAfterTarget);
  const double reference1 = first->ReferenceMomentum2(nucleus, E, false);
  const double reference2 = second->ReferenceMomentum2(nucleus, E, false);
  const OPTICAL_MATRIX& R1 = dynamic_cast<BLOCK_Optic*>(first)->OwnMatrix();
  const OPTICAL_MATRIX& R2 = dynamic_cast<BLOCK_Optic*>(second)->OwnMatrix();
  const Compound& aluminium = wedge->GetMaterial();
  // The ions cross the wedge at the angles behind the first dipole: 1 / cos a of its thickness.
  double meanSquareAngle = 0;  // [mrad^2]
  for (const int plane : {0, 1}) {
    const distribution& angles = *first->GetComponent(plane).o_A;
    meanSquareAngle += std::pow(angles.GetMeanFresh(), 2) + std::pow(angles.GetSigmaFresh(), 2);
  }
  const double path = 1 + 1e-6 * meanSquareAngle / 2;
  auto behindWedge = [&](double p1, double x1) {
    const double E1 = EnergyFromMomentum(nucleus, p1, 0);
    const double t = wedge->GetThicknessAt(x1, 0) * path;
    return MomentumFromEnergy(nucleus, EnergyAfterThickness(nucleus, E1, aluminium, t), 0);
  };
  auto atWedge = [&](double p1) { return R1[0][5] * (p1 - reference1) / reference1 * 100; };
  auto image = [&](double p1) {
    const double x1 = atWedge(p1);
    return R2[0][0] * x1 + R2[0][5] * (behindWedge(p1, x1) - reference2) / reference2 * 100;
  };
  const distribution& momenta = *first->GetExitMomentum();
  constexpr int kSteps = 2000;
  double weight = 0;
  double moment = 0;
  for (int k = 0; k <= kSteps; ++k) {
    const double p1 = momenta.GetXLow() + (momenta.GetXHigh() - momenta.GetXLow()) * k / kSteps;
    const double w = std::max(momenta.ValueAtX(p1, 2), 0.0);
    weight += w;
    moment += w * image(p1);
  }
  const BLOCK_Component& atSecond = second->GetComponentX();
  EXPECT_NEAR(atSecond.ou_S->GetMean(), moment / weight, 0.15);

  const double p1 = momenta.GetMean();
  const double x1 = atWedge(p1);
  constexpr double kAcross = 1.0;  // [mm]
  const double change = (behindWedge(p1, x1 + kAcross) - behindWedge(p1, x1 - kAcross)) /
                        (2 * kAcross) / reference2 * 100;  // [% per mm]
  const double spot = std::fabs(R2[0][0] + R2[0][5] * change) * wedge->GetComponentX().spread[0];
  EXPECT_NEAR(atSecond.spread[0] / spot, 1.0, 0.03)
      << "transport " << atSecond.spread[0] << " mm, first order " << spot << " mm";
}

const WedgeImage kWedgeImages[] = {
    {"Example2mradSulfur42", ExampleWedge(2, 16, 26)},
    {"Example2mradPhosphorus40", ExampleWedge(2, 15, 25)},
    {"Example2mradChlorine43", ExampleWedge(2, 17, 26)},
    {"ExampleBestSlopeChlorine43", ExampleWedge(1.5, 17, 26)},
    {"NickelBestSlopeIron53", NickelWedge(26, 27)},
};

INSTANTIATE_TEST_SUITE_P(Example, SlopedWedgeImages, testing::ValuesIn(kWedgeImages),
                         [](const testing::TestParamInfo<WedgeImage>& info) {
                           return std::string(info.param.name);
                         });

// The example's wedge made a stopper for 42S: as thick on the beam axis as the range R of 42S
// arriving there and -10 to 10 widths s of its range straggling, flat, sloped at 3 mrad or with a
// curved profile (3 micron per mm and 0.05 micron per mm^2 across its dispersive plane). Sloped,
// it follows the momenta spread along its dispersive plane, so that the ranges end together. In
// every shape the range distribution's share beyond it (the range plot's, the range optimiser's)
// is the one the tracer passes (as far as it stops the ions, over the share of them that no
// reaction takes and that keep their charge), within 0.015 or two of its errors beyond. With the
// Gaussian shape: with the Moyal shape the tracer stops ions short of their range (see
// doc/limits.md). Taken against the thickness on the axis, as the flat wedge, the ranges of the
// sloped wedge put 0.63, 0.50 and 0.38 beyond it where the tracer passes 0.77, 0.49 and 0.20;
// flat, it passes 0.62, 0.50 and 0.38 (60000 ions), curved 0.71, 0.48 and 0.
class WedgeStopper : public TwoEngines<int> {};

TEST_F(WedgeStopper, RangeDistributionPassesWhatTheTracerPassesInEveryShape) {
  MechanismOptions.energyStragglingShape = 0;
  BLOCK* second = BuildExampleLine({"", 200, 16, 26});
  auto* wedge = dynamic_cast<BLOCK_Wedge*>(PrevActiveBlock(second));
  ASSERT_NE(wedge, nullptr);
  const Ccalc* record = TransportedRecord(16, 26);
  ASSERT_NE(record, nullptr) << "the transport kept no result";
  const Ccalc fragment(*record);
  const double E = EnergyFromMomentum(fragment, PrevActiveBlock(wedge)->GetExitMomentum()->GetMean(), 0);
  const double R = RangeFromEnergy(fragment, E, wedge->GetMaterial());  // [mg/cm2]
  const double s = RangeStraggling(fragment, E, wedge->GetMaterial());
  std::size_t place = 0;
  for (BLOCK* b = BlockLine.first; b != wedge; b = NextActiveNonFitBlock(b)) ++place;
  const struct {
    const char* name;
    WedgeShape shape;
  } shapes[] = {{"flat", WedgeShape::kFlat}, {"sloped", WedgeShape::kSloped}, {"curved", WedgeShape::kCurved}};
  for (const auto& row : shapes) {
    SCOPED_TRACE(row.name);
    for (const double k : {-10.0, 0.0, 10.0}) {
      ShapeWedge(*wedge, row.shape, R + k * s);
      ScratchCalc = fragment;
      distribution depth(-1, 1, -1);
      double rate = 0;
      const double beyond = 1 - RangeDistributionInBlock(wedge, -1, depth, rate, false, false, 1);
      const double kept = wedge->GetUnreactedFactor() * wedge->GetChargeRatioFactor();
      const TracedIons traced = TraceIons(16, 26, wedge, 10000);
      ASSERT_GT(traced.Blocks(), place);
      const double tracer = traced.Transmission(place) / kept;
      const double error = traced.TransmissionError(place) * tracer;
      EXPECT_NEAR(beyond, tracer, 0.015 + 2 * error) << k << " widths beyond the range";
    }
  }
}

// The momenta behind the second dipole's slits (+-10 mm) against a first-order calculation of
// their own: over the target's sources x0, a0 (as the transport has them before any slit) and
// the momenta p1 behind the target, drawn at random, the position at the wedge x1 =
// (x|x)1 x0 + (x|a)1 a0 + (x|delta)1 delta1 within the first dipole's slits, the energy behind
// the wedge's thickness there (times the mean path of the ions) from the range tables, spread
// by the straggling as the transport takes it (two half Gaussians of twice the width below the
// mean loss and once above, about that mean), and of it the momenta p2 whose position
// (x|x)2 x1 + (x|delta)2 delta2 falls in the window ((x|a)2 is 0). The mean of the transport's
// momenta there within a tenth of their spread, the r.m.s. spread within 6 % (the slits' soft
// edges, 1 to 2 % from the 10000 draws, each integrated over the straggling) or as the row
// says. Faults these rows caught: the ions that a window far out on one side of a point's
// spread lets through were split at the point's peak moved by the shift of their mean, so that
// they all fell on one side of it (36S, which the 40Ar line's 2000 micron wedge leaves at about
// 2 MeV/u with momenta 24 % wide, came out 95 MeV/c wide behind the slits, 28 times the
// first-order calculation's); the points' Gaussians were peaked at them though each point
// stands for the mean of its ions (42S behind the example's 2000 micron, 0.87 of the spread,
// once the split was mended); and behind a wedge near its achromatic slope, whose images of the
// momenta fold onto each other, the slits regridded the points over their positions, which all
// but lost the momenta (107In, whose tail on the low momenta passes, 0.85 of the spread and its
// mean 0.36 of it high).
struct SlitMomenta {
  const char* name;
  ThickDegrader line;  // the line and the nucleus calculated
  double tolerance;    // relative, of the r.m.s. spread
};

void PrintTo(const SlitMomenta& row, std::ostream* out) { *out << row.name; }

class SecondDipoleSlitMomenta : public TwoEngines<SlitMomenta> {};

// A sampler of a distribution by the inverse of its integral (linear between its points).
class InverseSampler {
 public:
  explicit InverseSampler(const distribution& d) {
    double sum = 0;
    x_.push_back(d.GetBinX(0));
    cumulative_.push_back(0);
    for (int i = 1; i <= d.GetLastIndex(); ++i) {
      sum += (std::max(d.GetValue(i - 1), 0.0) + std::max(d.GetValue(i), 0.0)) / 2;
      x_.push_back(d.GetBinX(i));
      cumulative_.push_back(sum);
    }
    for (double& c : cumulative_) c /= sum;
  }
  double operator()(double u) const {
    const auto above = std::lower_bound(cumulative_.begin() + 1, cumulative_.end() - 1, u);
    const auto k = static_cast<std::size_t>(above - cumulative_.begin());
    const double below = cumulative_[k - 1];
    const double share = cumulative_[k] > below ? (u - below) / (cumulative_[k] - below) : 0.0;
    return x_[k - 1] + share * (x_[k] - x_[k - 1]);
  }

 private:
  std::vector<double> x_;
  std::vector<double> cumulative_;
};

// Keeps copies of the target's sources as the transport reaches the block.
class SourcesAtBlock : public TransportPlotHook {
 public:
  explicit SourcesAtBlock(const BLOCK* block) : block_(block) {}
  void AtBlock(BLOCK* block) override {
    if (block != block_) return;
    position.Assign(TargetSource(kPlaneX, kSourcePosition));
    angle.Assign(TargetSource(kPlaneX, kSourceAngle));
  }
  distribution position{0.0, 1.0, -1};
  distribution angle{0.0, 1.0, -1};

 private:
  const BLOCK* block_;
};

TEST_P(SecondDipoleSlitMomenta, AsTheFirstOrderOpticsPassThem) {
  const SlitMomenta& row = GetParam();
  BLOCK* second = BuildExampleLine(row.line);
  BLOCK* first = NextActiveNonFitBlock(LineStripper());
  auto* wedge = dynamic_cast<BLOCK_Wedge*>(PrevActiveBlock(second));
  ASSERT_NE(wedge, nullptr);
  const int Z = row.line.Z;
  const int N = row.line.N;

  // The sources before any slit: the transport with the first dipole's slits open.
  s_slit_one& firstSlit = first->GetComponentX().slit;
  const bool firstSlitUsed = firstSlit.GetUse();
  firstSlit.SetUse(false);
  const Ccalc* open = TransportedRecord(Z, N);
  ASSERT_NE(open, nullptr) << "the transport kept no result";
  SourcesAtBlock sources(first);
  Ccalc copy(*open);
  TransportNucleus(copy, &sources, nullptr, false, false);
  firstSlit.SetUse(firstSlitUsed);
  ClearAllCalculations();
  const Ccalc* record = TransportedRecord(Z, N);
  ASSERT_NE(record, nullptr) << "the transport kept no result";
  const distribution& transport = *second->GetExitMomentum();

  const Ccalc nucleus(Z, N);
  const double E = record->GetResult(kColumnEnergyAfterTarget);
  const double reference1 = first->ReferenceMomentum2(nucleus, E, false);
  const double reference2 = second->ReferenceMomentum2(nucleus, E, false);
  const OPTICAL_MATRIX& R1 = dynamic_cast<BLOCK_Optic*>(first)->OwnMatrix();
  const OPTICAL_MATRIX& R2 = dynamic_cast<BLOCK_Optic*>(second)->OwnMatrix();
  ASSERT_NEAR(R2[0][1], 0.0, 1e-9);
  double meanSquareAngle = 0;  // [mrad^2], of the ions crossing the wedge
  for (const int plane : {0, 1}) {
    const distribution& angles = *first->GetComponent(plane).o_A;
    meanSquareAngle += std::pow(angles.GetMeanFresh(), 2) + std::pow(angles.GetSigmaFresh(), 2);
  }
  const double path = 1 + 1e-6 * meanSquareAngle / 2;
  const double firstHalfWidth = firstSlitUsed ? firstSlit.GetHalfWidth() : 1e9;  // [mm]
  const double window = second->GetComponentX().slit.GetHalfWidth();          // [mm]
  const Compound& material = wedge->GetMaterial();

  const InverseSampler p0(*LineStripper()->GetExitMomentum());
  const InverseSampler x0(sources.position);
  const InverseSampler a0(sources.angle);
  std::mt19937_64 engine(4711);
  std::uniform_real_distribution<double> uniform(0.0, 1.0);
  constexpr int kDraws = 10000;
  constexpr int kSteps = 24;  // of the integration over the straggling, per side
  double weight = 0;
  double first1 = 0;
  double second1 = 0;
  for (int i = 0; i < kDraws; ++i) {
    const double p1 = p0(uniform(engine));
    const double x1 = R1[0][0] * x0(uniform(engine)) + R1[0][1] * a0(uniform(engine)) +
                      R1[0][5] * (p1 - reference1) / reference1 * 100;
    if (std::fabs(x1) > firstHalfWidth) continue;
    const double E1 = EnergyFromMomentum(nucleus, p1, 0);
    const double t = wedge->GetThicknessAt(x1, 0) * path;
    const double mean = EnergyAfterThickness(nucleus, E1, material, t);
    const double s = EnergyStragglingAfterThickness(nucleus, E1, material, t, -1, -1);
    if (!(mean > 0) || !(s > 0)) continue;
    // The momenta whose image falls in the window, as energies.
    const auto energyAt = [&](double x) {
      const double delta = (x - R2[0][0] * x1) / R2[0][5];  // [%]
      return EnergyFromMomentum(nucleus, reference2 * (1 + delta / 100), 0);
    };
    const double eA = std::min(energyAt(-window), energyAt(window));
    const double eB = std::max(energyAt(-window), energyAt(window));
    const double peak = mean + std::sqrt(2 / M_PI) * s;  // of widths 2 s below, s above
    for (const int side : {-1, 1}) {
      const double width = side < 0 ? 2 * s : s;
      const double from = std::max(side < 0 ? peak - 6 * width : peak, eA);
      const double to = std::min(side < 0 ? peak : peak + 6 * width, eB);
      if (!(to > from)) continue;
      const double step = (to - from) / kSteps;
      for (int k = 0; k <= kSteps; ++k) {
        const double e = from + k * step;
        if (!(e > 0)) continue;
        const double w = (k == 0 || k == kSteps ? 0.5 : 1.0) * step *
                         std::exp(-0.5 * std::pow((e - peak) / width, 2));
        const double p2 = MomentumFromEnergy(nucleus, e, 0);
        weight += w;
        first1 += w * p2;
        second1 += w * p2 * p2;
      }
    }
  }
  ASSERT_GT(weight, 0);
  const double mean = first1 / weight;
  const double spread = std::sqrt(second1 / weight - mean * mean);
  EXPECT_NEAR(transport.GetMeanFresh(), mean, 0.1 * spread)
      << "transport " << transport.GetMeanFresh() << " MeV/c, first order " << mean << " MeV/c";
  EXPECT_NEAR(transport.GetSigmaFresh() / spread, 1.0, row.tolerance)
      << "transport " << transport.GetSigmaFresh() << " MeV/c, first order " << spread << " MeV/c";
}

// The 40Ar line: 140 MeV/u on 1800 mg/cm2, tuned on 36S, the first dipole's slits +-2 mm, 2000
// micron in the wedge: there the slits select the source positions with the momenta, which the
// transport follows apart (the first-order calculation keeps them together), and its spread
// comes out 1.12 times as wide. A 124Xe line: 300 MeV/u on 1500 mg/cm2, tuned on 110Sn, the
// wedge 0.3 of its range (1560 micron) at 2.5 mrad, near its achromatic slope.
constexpr ThickDegrader ArgonWedge(double degrader, int Z, int N) {
  return {"", degrader, Z, N, 18, 22, 140, 1800, 16, 20, 2, 0};
}
constexpr ThickDegrader HeavyXenonWedge(int Z, int N) {
  return {"", 1560, Z, N, 54, 70, 300, 1500, 50, 60, 0, 2.5};
}

const SlitMomenta kSecondDipoleSlitMomenta[] = {
    {"ArgonSulfur36At2000", ArgonWedge(2000, 16, 20), 0.15},
    {"ExampleSulfur42At2000", {"", 2000, 16, 26}, 0.06},
    {"XenonIndium107", HeavyXenonWedge(49, 58), 0.06},
    {"XenonTellurium114", HeavyXenonWedge(52, 62), 0.06},
};

INSTANTIATE_TEST_SUITE_P(Lines, SecondDipoleSlitMomenta, testing::ValuesIn(kSecondDipoleSlitMomenta),
                         [](const testing::TestParamInfo<SlitMomenta>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
