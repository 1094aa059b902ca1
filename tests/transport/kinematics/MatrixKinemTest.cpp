// The reaction kinematics record: fills of the two-body and fission cones, storage, the
// projections and the energy distribution, the cuts, shifts and slowing down, and the dumps.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

#include "distributions/DistributionDefaults.h"
#include "distributions/distribution.h"
#include "distributions/distribution2.h"
#include "models/DifCcross.h"
#include "physics/Angles.h"
#include "physics/FileNameEntries.h"
#include "physics/PhysicalConstants.h"
#include "physics/matter/RangeEnergy.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/transport/kinematics/KinematicsLine.h"

namespace {

// 90 degrees less 1 mrad: the largest angle the record keeps [mrad].
const double kForwardLimit = DegToMrad(90.0) - 1.0;

double Sum(std::span<const double> values) {
  return std::accumulate(values.begin(), values.end(), 0.0);
}

class MatrixKinemTest : public KinematicsLine {
 protected:
  // Two-body fill of the nucleus made by the beam on the target (48Ca + 9Be).
  double FillTwoBody(int Z, int N, int slot = kKinemNominal, double energy = 0) {
    return record_.Fill(Celement(Z, N), nullptr, nullptr, energy, 0.0, false, slot);
  }
  MatrixKinem record_;
};

// 48Ca + 9Be at 100 MeV/u: the heavy product keeps a narrow forward cone; an alpha particle
// moves faster in the centre of mass than the centre of mass itself and reaches backward angles.
struct ConeCase {
  const char* name;
  int Z;
  int N;
  bool forwardOnly;
};
PRINT_CASE_AS_NAME(ConeCase)

class ConeOfTheProduct : public KinematicsLineWith<ConeCase> {};

TEST_P(ConeOfTheProduct, ForwardFractionAndLargestAngle) {
  const ConeCase& c = GetParam();
  MatrixKinem record;
  const double f =
      record.Fill(Celement(c.Z, c.N), nullptr, nullptr, 0.0, 0.0, false, kKinemNominal);
  if (c.forwardOnly) {
    EXPECT_DOUBLE_EQ(f, 1.0);
    EXPECT_GT(record.GetMaxAngle(), 0.0);
    EXPECT_LT(record.GetMaxAngle(), kForwardLimit);
  } else {
    EXPECT_GT(f, 0.0);
    EXPECT_LT(f, 1.0);
    EXPECT_DOUBLE_EQ(record.GetMaxAngle(), kForwardLimit);
  }
  EXPECT_DOUBLE_EQ(record.Cell(kKinemNominal).maxLabAngle, record.GetMaxAngle());
  EXPECT_DOUBLE_EQ(record.Cell(kKinemNominal).fillEnergy, 100.0);
}

const ConeCase kCones[] = {
    {"HeavyPartnerOfBerylliumTransfer", 19, 29, true},
    {"AlphaParticle", 2, 2, false},
};
INSTANTIATE_TEST_SUITE_P(Cones, ConeOfTheProduct, testing::ValuesIn(kCones), CaseName());

TEST_F(MatrixKinemTest, ImpossibleReactionsGiveZeroWithoutStorage) {
  // 60Ca is heavier than 48Ca + 9Be less its protons: the partner has a negative N.
  EXPECT_EQ(FillTwoBody(20, 40), 0.0);
  EXPECT_EQ(record_.GetPointCount(), 0);
  // 40Ca cannot split into two 20Ne: the fission Q value is negative (mass excesses -34.85 and
  // 2 x -7.04 MeV).
  const Celement calcium(20, 20);
  EXPECT_EQ(record_.Fill(Celement(10, 10), &calcium, nullptr, 0.0, 0.0, false, kKinemNominal), 0.0);
  EXPECT_EQ(record_.GetPointCount(), 0);
  // The same split at 30 MeV excitation is possible.
  EXPECT_GT(record_.Fill(Celement(10, 10), &calcium, nullptr, 0.0, 30.0, false, kKinemNominal),
            0.0);
  EXPECT_EQ(record_.GetPointCount(), NP);
  EXPECT_TRUE(record_.IsFission());
  EXPECT_EQ(&record_.GetSourceNucleus(), &calcium);
}

TEST_F(MatrixKinemTest, OnlySlotZeroFillsTheMatrices) {
  ASSERT_GT(FillTwoBody(19, 29), 0.0);
  const std::vector<double> intensity(record_.Matrix(kKinemIntensity1).begin(),
                                      record_.Matrix(kKinemIntensity1).end());
  const std::vector<double> energy(record_.Matrix(kKinemEnergy2).begin(),
                                   record_.Matrix(kKinemEnergy2).end());
  const double* storage = record_.Matrix(kKinemIntensity1).data();
  for (int slot : {kKinemFirstPass, kKinemExcitationUp, kKinemExcitationDown}) {
    ASSERT_GT(FillTwoBody(19, 29, slot, 80.0), 0.0) << slot;
    EXPECT_DOUBLE_EQ(record_.Cell(slot).fillEnergy, 80.0) << slot;
    EXPECT_GT(record_.Cell(slot).lowestEnergy, 0.0) << slot;
  }
  EXPECT_TRUE(
      std::equal(intensity.begin(), intensity.end(), record_.Matrix(kKinemIntensity1).begin()));
  EXPECT_TRUE(std::equal(energy.begin(), energy.end(), record_.Matrix(kKinemEnergy2).begin()));
  // The same point count keeps the storage; another one makes it again.
  EXPECT_EQ(record_.Matrix(kKinemIntensity1).data(), storage);
  NP = 32;
  ASSERT_GT(FillTwoBody(19, 29), 0.0);
  EXPECT_EQ(record_.GetPointCount(), 32);
  EXPECT_EQ(record_.Matrix(kKinemIntensity1).size(), 33u * 33u);
}

TEST_F(MatrixKinemTest, MatricesAreSymmetricAndEmptyOutsideTheCone) {
  ASSERT_GT(FillTwoBody(19, 29), 0.0);
  const int n = record_.GetPointCount();
  const std::span<const double> m = record_.Matrix(kKinemIntensity1);
  for (int j = 0; j <= n; ++j) {
    for (int i = 0; i <= n; ++i) {
      const double v = m[static_cast<std::size_t>(record_.CellIndex(i, j))];
      EXPECT_DOUBLE_EQ(v, m[static_cast<std::size_t>(record_.CellIndex(n - i, n - j))]);
      EXPECT_DOUBLE_EQ(v, m[static_cast<std::size_t>(record_.CellIndex(j, i))]);
    }
  }
  // The corner lies at sqrt(2) θmax: outside the cone.
  EXPECT_EQ(m[0], 0.0);
  EXPECT_GT(Sum(m), 0.0);
}

TEST_F(MatrixKinemTest, SharpConeProjectsIntoTwoHornsThatTheDipOptionFlattens) {
  // An emission concentrated at the centre-of-mass angle where the laboratory angle of 48K
  // peaks (about 101 degrees: cos = -v'/V) makes a ring at the edge of the cone.
  distribution2 omega(0.0, 180.0, 360);
  for (int i = 0; i <= 360; ++i) {
    const double d = omega.GetBinX(i) - 100.8;
    omega.SetValue(i, std::exp(-d * d / 200));
  }
  DifCcross ring;
  ring.SetOmegaDistribution(omega);
  ring.ComputeThetaDistribution();
  ASSERT_GT(record_.Fill(Celement(19, 29), nullptr, &ring, 0.0, 0.0, false, kKinemNominal), 0.0);
  const int n = record_.GetPointCount();
  auto project = [&](bool dip) {
    record_.ProjectAngles(kKinemIntensity2, 0, false, false, dip);
    return record_.ProjectAngles(kKinemIntensity1, 0, true, false, dip);
  };
  const distribution* horns = project(false);
  ASSERT_NE(horns, nullptr);
  const int peak = horns->IndexOfMax();
  EXPECT_GT(std::abs(peak - n / 2), 3 * n / 8) << "peak at the edge of the cone";
  EXPECT_LT(horns->GetValue(n / 2), 0.5 * horns->GetMaxValue());

  const distribution* plateau = project(true);
  const double level = plateau->GetValue(n / 2);
  EXPECT_GT(level, 0.0);
  for (int i = 0; i <= n; ++i) EXPECT_LE(plateau->GetValue(i), level * (1 + 1e-12)) << i;
  for (int i = n / 4; i <= 3 * n / 4; ++i) EXPECT_DOUBLE_EQ(plateau->GetValue(i), level) << i;
}

TEST_F(MatrixKinemTest, EnergyDistributionCodesAndContent) {
  EXPECT_EQ(record_.BuildEnergyDistribution(kKinemBothBranches, false, false, false), -778);
  ASSERT_GT(FillTwoBody(19, 29), 0.0);
  EXPECT_EQ(record_.BuildEnergyDistribution(3, false, false, false), -777);
  ASSERT_EQ(record_.BuildEnergyDistribution(kKinemBothBranches, false, false, true), 1);
  const distribution& energy = *record_.GetEnergyDistribution();
  // The product's energies lie between the smallest and largest of the fill.
  const MatrixKinemCell& cell = record_.Cell(kKinemNominal);
  EXPECT_GE(energy.GetXAtMax(), cell.lowestEnergy - std::fabs(energy.GetBinWidth()));
  EXPECT_LE(energy.GetXAtMax(), cell.highestEnergy + std::fabs(energy.GetBinWidth()));
  EXPECT_GT(energy.SumValues(), 0.0);
}

// The kept share of a cut of the angle lines is the intensity after over the intensity before.
struct AngleCutCase {
  const char* name;
  double low;  // window in units of θmax
  double high;
  int branches;
  bool keepsAll;
};
PRINT_CASE_AS_NAME(AngleCutCase)

class AngleWindowCut : public KinematicsLineWith<AngleCutCase> {};

TEST_P(AngleWindowCut, ReturnsTheKeptShare) {
  const AngleCutCase& c = GetParam();
  MatrixKinem record;
  ASSERT_GT(record.Fill(Celement(19, 29), nullptr, nullptr, 0.0, 0.0, false, kKinemNominal), 0.0);
  const double thetaMax = record.GetMaxAngle();
  const bool first = c.branches != kKinemBranch2;
  const bool second = c.branches != kKinemBranch1;
  auto branchSum = [&] {
    return (first ? Sum(record.Matrix(kKinemIntensity1)) : 0.0) +
           (second ? Sum(record.Matrix(kKinemIntensity2)) : 0.0);
  };
  const double before = branchSum();
  distribution window(0.0, 1.0, 512);
  window.SetSoftRectangle((c.high - c.low) * thetaMax, (c.high + c.low) / 2 * thetaMax, false);
  const double kept = record.CutByAngleWindow(c.branches, 0, window, true);
  EXPECT_NEAR(kept, branchSum() / before, 1e-12);
  if (c.keepsAll) {
    EXPECT_DOUBLE_EQ(kept, 1.0);
  } else {
    EXPECT_GT(kept, 0.0);
    EXPECT_LT(kept, 0.9);
    EXPECT_TRUE(record.IsCut());
  }
}

const AngleCutCase kAngleCuts[] = {
    {"WiderThanTheCone", -1.5, 1.5, kKinemBothBranches, true},
    {"HalfOfTheCone", 0.0, 1.5, kKinemBothBranches, false},
    {"HalfOfTheForwardBranch", -1.5, 0.0, kKinemBranch1, false},
    // Two lines pass with both branches summed: the share is still the ratio, not 1.
    {"TwoLinesOfBothBranches", -0.01, 0.07, kKinemBothBranches, false},
};
INSTANTIATE_TEST_SUITE_P(Cuts, AngleWindowCut, testing::ValuesIn(kAngleCuts), CaseName());

TEST_F(MatrixKinemTest, EnergyCutKeepsTheShareInsideTheWindow) {
  ASSERT_GT(FillTwoBody(19, 29), 0.0);
  ASSERT_EQ(record_.BuildEnergyDistribution(kKinemBothBranches, false, false, false), 1);
  const MatrixKinemCell& cell = record_.Cell(kKinemNominal);
  const double centre = (cell.lowestEnergy + cell.highestEnergy) / 2;
  // Soft edges far from the record lose nothing that matters.
  EXPECT_NEAR(record_.CutByEnergy(kKinemBothBranches, centre, 50.0), 1.0, 1e-6);
  // A window of +-0.5 % keeps a part of the record.
  const double kept = record_.CutByEnergy(kKinemBothBranches, cell.highestEnergy, 0.1);
  EXPECT_GT(kept, 0.0);
  EXPECT_LT(kept, 0.9);
  EXPECT_TRUE(record_.IsCut());
  EXPECT_EQ(MatrixKinem().CutByEnergy(kKinemBothBranches, centre, 1.0), 0.0);
}

TEST_F(MatrixKinemTest, SlowingDownInTheStripperLowersEveryEnergy) {
  ASSERT_GT(FillTwoBody(19, 29), 0.0);
  const Celement product(19, 29);
  const std::vector<double> before(record_.Matrix(kKinemEnergy1).begin(),
                                   record_.Matrix(kKinemEnergy1).end());
  const double fillBefore = record_.GetFillEnergy();
  record_.SlowDownInStripper(product, fillBefore);
  const double expectedLoss =
      fillBefore -
      EnergyAfterThickness(product, fillBefore, BlockLine.stripper->GetMaterial(), 10.0);
  EXPECT_NEAR(record_.GetFillEnergy(), fillBefore - expectedLoss, 1e-9);
  const std::span<const double> after = record_.Matrix(kKinemEnergy1);
  for (std::size_t k = 0; k < after.size(); ++k) {
    if (before[k] > 0) {
      EXPECT_LT(after[k], before[k]) << k;
    }
  }
  EXPECT_GT(record_.GetEnergyDistribution()->SumValues(), 0.0);

  // A stripper that stops every product leaves no intensity.
  BlockLine.stripper->SetThicknessInUnit(1e5, kMgCm2);
  record_.SlowDownInStripper(product, record_.GetFillEnergy());
  EXPECT_EQ(Sum(record_.Matrix(kKinemIntensity1)) + Sum(record_.Matrix(kKinemIntensity2)), 0.0);
}

TEST_F(MatrixKinemTest, ShiftBelowZeroCutsAroundHalfTheUpperEnd) {
  ASSERT_GT(FillTwoBody(19, 29), 0.0);
  ASSERT_EQ(record_.BuildEnergyDistribution(kKinemBothBranches, false, false, false), 1);
  EXPECT_FALSE(record_.ShiftEnergy(1.0));
  EXPECT_DOUBLE_EQ(record_.GetFillEnergy(), 101.0);
  const double top = record_.GetEnergyDistribution()->GetXHigh();
  const double low = record_.GetEnergyDistribution()->GetXLow();
  EXPECT_TRUE(record_.ShiftEnergy(-(low + top) / 2));
  EXPECT_DOUBLE_EQ(record_.GetFillEnergy(), record_.GetEnergyDistribution()->GetXHigh() / 2);
}

TEST_F(MatrixKinemTest, DumpsAreWrittenOnlyWithTheDebugLog) {
  TemporaryFolder folder;
  SetUserWorkFolder(folder.Path().string());
  ASSERT_GT(FillTwoBody(19, 29), 0.0);
  EXPECT_FALSE(record_.WriteMatrixFile(0));
  GetDistributionDefaults().debugLog = true;
  EXPECT_TRUE(record_.WriteMatrixFile(0));
  EXPECT_TRUE(record_.WriteMatrixFile(3));
  EXPECT_TRUE(record_.WriteEnergyFile());
  EXPECT_TRUE(std::filesystem::exists(folder / "minten00.spa"));
  EXPECT_TRUE(std::filesystem::exists(folder / "menergy_b01.spa"));
  EXPECT_TRUE(std::filesystem::exists(folder / "denergy00.txt"));
  const std::string spectrum = TemporaryFolder::ReadFile(folder / "minten00.spa");
  EXPECT_EQ(spectrum.substr(0, spectrum.find(' ')), std::to_string(NP + 1));
}

TEST_F(MatrixKinemTest, FissionPartnerComesFromTheInstalledSearch) {
  const Celement uranium(92, 146);
  ASSERT_GT(record_.Fill(Celement(40, 60), &uranium, nullptr, 0.0, 30.0, true, kKinemNominal), 0.0);
  EXPECT_EQ(record_.GetPartner().GetZ(), 52);
  EXPECT_EQ(record_.GetPartner().GetN(), 86);
  InstallFissionPartnerSearch(
      [](const Celement&, double, const Celement&, bool, FissionPartner& out) {
        out.primary = Celement(40, 62);
        out.partner = Celement(52, 84);
        out.primaryExcitation = 10;
        out.partnerExcitation = 12;
        return 1;
      });
  ASSERT_GT(record_.Fill(Celement(40, 60), &uranium, nullptr, 0.0, 30.0, true, kKinemNominal), 0.0);
  EXPECT_EQ(record_.GetPrimaryFragment().GetN(), 62);
  EXPECT_EQ(record_.GetObservedFragment().GetN(), 60);
  EXPECT_DOUBLE_EQ(record_.GetPartnerExcitation(), 12.0);
  InstallFissionPartnerSearch(
      [](const Celement&, double, const Celement&, bool, FissionPartner&) { return -2; });
  EXPECT_EQ(record_.Fill(Celement(40, 60), &uranium, nullptr, 0.0, 30.0, true, kKinemNominal),
            -2.0);
}

TEST_F(MatrixKinemTest, EnergyCompositionIsKeptAroundTheFillEnergyAndCopied) {
  EXPECT_EQ(record_.GetCombinedDistribution(), nullptr) << "nothing before a fold";
  distribution base(-2.0, 2.0, 40);
  base.SetGaussianCentred(-2.0, 2.0, 0.0, 0.5);
  distribution acquired(-1.0, 1.0, 40);
  acquired.SetGaussianCentred(-1.0, 1.0, 0.0, 0.2);
  distribution combined(98.0, 102.0, 40);
  combined.SetGaussianCentred(98.0, 102.0, 100.0, 0.54);
  record_.KeepEnergyComposition(base, 100.0, acquired, combined);
  ASSERT_NE(record_.GetBaseDistribution(), nullptr);
  EXPECT_NEAR(record_.GetBaseDistribution()->GetMean(), 100.0, 1e-9) << "base on the energy scale [MeV/u]";
  EXPECT_NEAR(record_.GetAcquiredDistribution()->GetMean(), 0.0, 1e-9);
  MatrixKinem copy;
  copy.Assign(record_);
  ASSERT_NE(copy.GetCombinedDistribution(), nullptr);
  EXPECT_NEAR(copy.GetCombinedDistribution()->GetSigma(), combined.GetSigma(), 1e-12);
  record_.ClearEnergyComposition();
  EXPECT_EQ(record_.GetBaseDistribution(), nullptr);
  EXPECT_NE(copy.GetBaseDistribution(), nullptr) << "the copy keeps its own";
}

}  // namespace
