// The analytical transport and the Monte Carlo tracer side by side where the tracer draws what
// the transport folds in: the gas of a gas-filled separator (the spread of the ions' mean charge
// widens the image before the slits) and the convolution velocity model (an exponential tail
// folded with a Gaussian, not a Gaussian). A few thousand ions keep the rows fast; each row
// states its tolerances, which hold the tracer's statistical error (about 2 % on a width from
// 2000 ions, 3 % on a transmission of a third) besides the engines' own approximations.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "models/MomentumWidthModels.h"
#include "models/NuclideCodeTables.h"
#include "models/VelocityModels.h"
#include "separator/BlockGasFilled.h"
#include "separator/LineBeam.h"
#include "separator/LineOptics.h"
#include "tests/montecarlo/engines/EngineComparison.h"
#include "transport/InstalledServices.h"
#include "transport/NucleusTransmission.h"
#include "transport/SettingFragmentTuning.h"
#include "transport/records/CalcList.h"

namespace {

// What each engine gives: the transmission of the block of interest, the ions' spread of
// position [mm] there (behind its slits) and their spread of momentum [MeV/c] behind the target.
struct BlockFigures {
  double transmission = 0;
  double position = 0;
  double momentum = 0;
};

BlockFigures AnalyticalFigures(int Z, int N, BLOCK* block) {
  BlockFigures figures;
  const Ccalc* record = TransportedRecord(Z, N);
  if (record == nullptr) return figures;
  figures.transmission = record->GetResult(block->GetFirstColumn());
  figures.position = CentralWidth(*block->GetComponentX().oc_S);
  figures.momentum = CentralWidth(*LineStripper()->GetExitMomentum());
  return figures;
}

// One run of the tracer to the block: the momentum behind the target, the position behind the
// block and its transmission.
BlockFigures MonteCarloFigures(int Z, int N, BLOCK* block, int events) {
  const TracedIons traced = TraceIons(Z, N, block, events, {{LineStripper(), kKindMomentum}, {block, kKindX}});
  BlockFigures figures;
  if (traced.Blocks() == 0) return figures;
  figures.momentum = CentralWidth(traced.values[0]);
  figures.position = CentralWidth(traced.values[1]);
  figures.transmission = traced.Transmission(traced.Blocks() - 1);
  return figures;
}

// --- The gas-filled separator ------------------------------------------------------------------

// The unreacted beam through a thin target and a dipole into a gas-filled separator of helium
// (45 degrees on 3 m, 8.8 mm/% of dispersion) with slits in x at its exit, tuned on the beam's
// mean charge in the gas. At these energies the ions catch only some hundred electrons in the
// gas: the spread of their mean charge widens the image by 2 to 3 times the slits' half-width,
// and the slits keep about a third of them.
struct GasLine {
  const char* name;
  int Z, N;
  double energy;    // [MeV/u]
  double pressure;  // [Torr]
  double slit;      // half-width of the slits [mm]
  // Relative tolerances of the separator's transmission and of the position spread behind it.
  double transmission;
  double position;
};

class GasFilledSeparatorAgrees : public TwoEngines<GasLine, ShortLine> {
 protected:
  BLOCK_GFS* Build(const GasLine& line) {
    InstallTransportServices();
    GlobalProjectile.SetNuclide(line.Z, line.N, line.Z);
    GlobalProjectile.SetEnergy(line.energy);
    MechanismOptions.reaction = 0;
    MechanismOptions.chargeStateOption = 0;
    LineInitialBeam.Assign(BEAM(1.0, 2.0, 1.0, 2.0, 0, 0.1));
    BlockLine.target->SetThicknessInUnit(0.1, kMgCm2);
    BlockLine.stripper->SetThicknessInUnit(0.0, kMgCm2);
    Dipole(1.0);
    BLOCK_GFS* gfs = GasFilled(1.0);
    gfs->SetPressure(line.pressure);
    gfs->GetComponentX().slit.SetInterval(-line.slit, line.slit, false, 0);
    gfs->GetComponentX().slit.SetUse(true);
    gfs->GetComponentY().slit.SetUse(false);
    Finish();
    SettingFragment.AssignFullyStripped(Celement(line.Z, line.N));
    SettingFragment.SetBeamFlag(1);
    CalcSettingFragmentTransport();
    gfs->ComputeMatrix(false);
    RecomputeLineOptics();
    return gfs;
  }
};

constexpr int kGasEvents = 2000;

TEST_P(GasFilledSeparatorAgrees, TransmissionAndImageBehindTheSlits) {
  const GasLine& line = GetParam();
  BLOCK_GFS* gfs = Build(line);
  const BlockFigures a = AnalyticalFigures(line.Z, line.N, gfs);
  ASSERT_GT(gfs->ChargeExchangeSpread(0), 1.5 * line.slit) << "the gas widens the image beyond the slits";
  const BlockFigures m = MonteCarloFigures(line.Z, line.N, gfs, kGasEvents);
  EXPECT_NEAR(m.transmission, a.transmission, line.transmission * a.transmission);
  EXPECT_NEAR(m.position, a.position, line.position * a.position);
}

// Without the charge exchange the two engines' images of the gas-filled separator differ by 15
// to 40 % in width (the tracer's wider): rows where the exchange dominates the image.
const GasLine kGasLines[] = {
    // name, beam, E, pressure, slit, tolerances
    {"Argon10MeVu", 18, 22, 10.0, 100.0, 10.0, 0.1, 0.08},
    {"Argon20MeVu", 18, 22, 20.0, 300.0, 10.0, 0.1, 0.08},
};

INSTANTIATE_TEST_SUITE_P(Lines, GasFilledSeparatorAgrees, testing::ValuesIn(kGasLines),
                         [](const testing::TestParamInfo<GasLine>& info) { return std::string(info.param.name); });

// --- The convolution velocity model ------------------------------------------------------------

// A fragment made in the target with the convolution velocity and momentum models, through a
// dipole and the slits of a drift behind it. Drawn as a Gaussian of the model's intrinsic width,
// the tracer's momentum spread came out 13 to 18 % wider than the model's.
struct ConvolutionLine {
  const char* name;
  int Zp, Np;
  double energy;  // [MeV/u]
  double target;  // 9Be [mg/cm2]
  int Z, N;
  double slit;  // half-width of the drift's slits [mm]
  // Relative tolerances of the momentum spread behind the target and of the drift's
  // transmission.
  double momentum;
  double transmission;
};

class ConvolutionModelAgrees : public TwoEngines<ConvolutionLine, ShortLine> {
 protected:
  BLOCK* Build(const ConvolutionLine& line) {
    InstallTransportServices();
    GlobalProjectile.SetNuclide(line.Zp, line.Np, line.Zp);
    GlobalProjectile.SetEnergy(line.energy);
    MechanismOptions.reaction = 0;
    MechanismOptions.crossSectionModel = 4;  // EPAX 3.1a
    MechanismOptions.chargeStateOption = 0;
    MechanismOptions.velocityModel = kVelocityConvolution;
    MechanismOptions.momentumModel = kMomentumConvolution;
    BlockLine.target->SetThicknessInUnit(line.target, kMgCm2);
    BlockLine.stripper->SetThicknessInUnit(0.0, kMgCm2);
    Dipole(1.0);
    BLOCK_Drift* drift = Drift();
    drift->SetLength(2.0, false);
    drift->GetComponentX().slit.SetInterval(-line.slit, line.slit, false, 0);
    drift->GetComponentX().slit.SetUse(true);
    Finish();
    SettingFragment.AssignFullyStripped(Celement(line.Z, line.N));
    CalcSettingFragmentTransport();
    RecomputeLineOptics();
    return drift;
  }
};

constexpr int kConvolutionEvents = 2000;

TEST_P(ConvolutionModelAgrees, MomentumSpreadAndTransmission) {
  const ConvolutionLine& line = GetParam();
  BLOCK* drift = Build(line);
  const BlockFigures a = AnalyticalFigures(line.Z, line.N, drift);
  const BlockFigures m = MonteCarloFigures(line.Z, line.N, drift, kConvolutionEvents);
  EXPECT_NEAR(m.momentum, a.momentum, line.momentum * a.momentum);
  EXPECT_NEAR(m.transmission, a.transmission, line.transmission * a.transmission);
}

// The transport folds the model at the middle energy of the target, the tracer draws it at each
// ion's energy of birth: in the thick target the spreads differ by 2 %.
const ConvolutionLine kConvolutionLines[] = {
    // name, projectile, E, target, fragment, slit, tolerances
    {"CalciumToSulphur", 20, 28, 140, 100, 16, 26, 5, 0.08, 0.1},
    {"CalciumToSilicon", 20, 28, 140, 100, 14, 20, 5, 0.08, 0.1},
    {"CalciumToSulphurThickTarget", 20, 28, 140, 1000, 16, 26, 5, 0.08, 0.1},
};

INSTANTIATE_TEST_SUITE_P(Lines, ConvolutionModelAgrees, testing::ValuesIn(kConvolutionLines),
                         [](const testing::TestParamInfo<ConvolutionLine>& info) { return std::string(info.param.name); });

}  // namespace
