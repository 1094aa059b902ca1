// Fission barrier models: Sierk's fit, Cohen's rotating liquid drop, the Myers-Swiatecki
// barrier, the barrier tables and the fall-backs.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "physics/Celement.h"
#include "physics/MassFormula.h"
#include "physics/reactions/CohenBarrier.h"
#include "physics/reactions/FissionBarrier.h"
#include "physics/reactions/FissionBarrierTable.h"
#include "physics/reactions/LiquidDropBarrier.h"
#include "physics/reactions/SierkBarrier.h"
#include "settings/EvaporationSettings.h"
#include "settings/MechanismOptions.h"
#include "tests/physics/FreshPhysicsState.h"
#include "tests/support/TemporaryFolder.h"

namespace {

// A fresh start with fresh evaporation settings and no barrier tables read.
class FissionBarrierTest : public FreshPhysicsState {
 protected:
  void SetUp() override {
    FreshPhysicsState::SetUp();
    ResetEvaporationSettings();
    ReleaseFissionBarrierTables();
  }
  void TearDown() override {
    ReleaseFissionBarrierTables();
    ResetEvaporationSettings();
    FreshPhysicsState::TearDown();
  }
};

// Shell and odd-even terms of models 0 to 2 with the default settings.
double DefaultTerms(int A, int Z) {
  const Celement nucleus(Z, A - Z);
  return -ShellCorrectionEnergy(nucleus) + OddEvenBarrierTerm(nucleus);
}

TEST_F(FissionBarrierTest, Uranium238AtZeroSpin) {
  // Barriers of the three liquid-drop models before factor and terms (reference values of the
  // barrier models; Sierk's fit gives 5.03 MeV for 238U).
  EXPECT_NEAR(SierkBarrier(238, 92, 0).barrier, 5.03, 0.005);
  EXPECT_NEAR(CohenBarrier(238, 92, 0), 6.06, 0.005);
  EXPECT_NEAR(MyersSwiateckiBarrier(238, 92), 6.24, 0.005);
  MechanismOptions.fissionBarrierFactor = 1.5;
  const double terms = DefaultTerms(238, 92);
  EXPECT_DOUBLE_EQ(FissionBarrier(238, 92, 0, -1, 0, false),
                   1.5 * SierkBarrier(238, 92, 0).barrier + terms);
  EXPECT_DOUBLE_EQ(FissionBarrier(238, 92, 0, -1, 1, false),
                   1.5 * CohenBarrier(238, 92, 0) + terms);
  EXPECT_DOUBLE_EQ(FissionBarrier(238, 92, 0, 1.0, 2, false),
                   MyersSwiateckiBarrier(238, 92) + terms);
  // "Mode" 1 is the default model.
  EXPECT_DOUBLE_EQ(FissionBarrierOf(Celement(92, 146), 0, -1, -1, false),
                   FissionBarrier(238, 92, 0, -1, 1, false));
}

TEST_F(FissionBarrierTest, SierkFitReproducesItsPublishedBarriers) {
  // Barriers at L = 0 and rotational energies of the test table of Sierk's fit routine
  // (A. J. Sierk, Phys. Rev. C 33 (1986) 2039); the fit is quoted to about 0.1-0.2 MeV,
  // its worst deviations to 0.5 MeV.
  struct Row {
    int A, Z, L;
    double barrier, rotationalEnergy, tolerance;
  };
  const Row rows[] = {
      {58, 28, 0, 33.14, 0.0, 0.05},  {58, 28, 25, 19.50, 21.36, 0.5},
      {153, 65, 0, 28.88, 0.0, 0.05}, {153, 65, 50, 16.16, 19.00, 0.5},
      {229, 93, 0, 3.76, 0.0, 0.05},  {229, 93, 45, 1.26, 8.21, 0.5},
  };
  for (const Row& row : rows) {
    const SierkBarrierResult result = SierkBarrier(row.A, row.Z, row.L);
    EXPECT_NEAR(result.barrier, row.barrier, row.tolerance)
        << row.A << " " << row.Z << " L = " << row.L;
    EXPECT_NEAR(result.rotationalEnergy, row.rotationalEnergy, row.tolerance)
        << row.A << " " << row.Z;
  }
  // The barrier vanishes near Sierk's Lmax (46.1, 82.3 and 68.1 hbar), and beyond it.
  EXPECT_NEAR(SierkBarrier(58, 28, 0).limitingL, 46.1, 1.0);
  EXPECT_NEAR(SierkBarrier(153, 65, 0).limitingL, 82.3, 1.5);
  EXPECT_NEAR(SierkBarrier(229, 93, 0).limitingL, 68.1, 1.0);
  EXPECT_EQ(SierkBarrier(58, 28, 60).barrier, 0.0);
}

TEST_F(FissionBarrierTest, SierkFitRange) {
  // Outside its range the fit gives -1 (and model 0 takes Cohen's barrier).
  EXPECT_EQ(SierkBarrier(36, 18, 0).barrier, 50.0);
  EXPECT_EQ(SierkBarrier(300, 112, 0).barrier, -1.0);
  EXPECT_EQ(SierkBarrier(260, 105, 10).barrier, -1.0);
  EXPECT_GT(SierkBarrier(260, 105, 0).barrier, 0.0);
  EXPECT_EQ(SierkBarrier(400, 92, 0).barrier, -1.0);   // A above 5.8 Z - 0.024 Z^2
  EXPECT_EQ(SierkBarrier(330, 92, 10).barrier, -1.0);  // A above 3 Z + 30 with spin
}

TEST_F(FissionBarrierTest, LightNucleiGetExactlyFifty) {
  MechanismOptions.fissionBarrierFactor = 2;
  EXPECT_EQ(FissionBarrier(36, 18, 0, -1, 0, false), 50.0);
  EXPECT_EQ(FissionBarrier(37, 17, 0, -1, 0, false), 50.0);  // odd Z: still no odd-even term
}

TEST_F(FissionBarrierTest, Model0OutsideSierksRangeTakesCohensBarrier) {
  const double terms = DefaultTerms(260, 105);
  EXPECT_DOUBLE_EQ(FissionBarrier(260, 105, 10, -1, 0, false),
                   FissionBarrier(260, 105, 10, -1, 1, false));
  const double cohenRatio = CohenBarrier(260, 105, 10) / CohenBarrier(260, 105, 0);
  EXPECT_DOUBLE_EQ(FissionBarrier(260, 105, 10, -1, 0, false),
                   std::max(CohenBarrier(260, 105, 10) + cohenRatio * terms, 0.0));
  EXPECT_DOUBLE_EQ(FissionBarrier(300, 112, 0, -1, 0, false),
                   FissionBarrier(300, 112, 0, -1, 1, false));
}

TEST_F(FissionBarrierTest, CorrectionSwitches) {
  const double bare = CohenBarrier(239, 92, 0);
  MechanismOptions.fissionBarrierShell = 0;
  MechanismOptions.fissionBarrierOddEven = 0;
  EXPECT_DOUBLE_EQ(FissionBarrier(239, 92, 0, -1, 1, false), bare);
  MechanismOptions.fissionBarrierOddEven = 1;
  EXPECT_DOUBLE_EQ(FissionBarrier(239, 92, 0, -1, 1, false), bare + 2.5 / std::sqrt(239.0));
  MechanismOptions.fissionBarrierDeltaN = 4;
  EXPECT_DOUBLE_EQ(FissionBarrier(239, 92, 0, -1, 1, false), bare + 4 / std::sqrt(239.0));
}

TEST_F(FissionBarrierTest, SpinDependence) {
  // Cohen's barrier falls with spin and vanishes; the spin factor of models 2 to 6 follows
  // "VanishMode".
  EXPECT_LT(CohenBarrier(238, 92, 40), CohenBarrier(238, 92, 0));
  const int vanishing = CohenVanishingL(238, 92);
  EXPECT_GT(vanishing, 40);
  EXPECT_LE(CohenBarrier(238, 92, vanishing), 0.0);
  EXPECT_GT(CohenBarrier(238, 92, vanishing - 1), 0.0);
  EXPECT_EQ(SpinFactor(238, 92, -1, 0), 1.0);
  EXPECT_DOUBLE_EQ(SpinFactor(238, 92, 30, 0),
                   SierkBarrier(238, 92, 30).barrier / SierkBarrier(238, 92, 0).barrier);
  EXPECT_DOUBLE_EQ(SpinFactor(238, 92, 30, 1),
                   CohenBarrier(238, 92, 30) / CohenBarrier(238, 92, 0));
  EXPECT_EQ(SpinFactor(238, 92, 30, 2), 1.0);
  // The odd-even term of 239U falls with the spin factor too, so that the barrier vanishes with
  // the liquid drop's.
  MechanismOptions.barrierVanishMode = 1;
  EXPECT_DOUBLE_EQ(FissionBarrier(239, 92, 30, 1.0, 2, false),
                   (MyersSwiateckiBarrier(239, 92) + DefaultTerms(239, 92)) * SpinFactor(239, 92, 30, 1));
  EXPECT_GT(DefaultTerms(239, 92), 0.1);
  EXPECT_EQ(FissionBarrier(239, 92, CohenVanishingL(239, 92), 1.0, 2, false), 0.0);
  // Above Z = 102 Sierk's ratio is that of Z = 102 with the same neutron excess ratio.
  EXPECT_DOUBLE_EQ(SierkSpinRatio(262, 106, 20),
                   SierkSpinRatio(102 + static_cast<int>(156 * 102.0 / 106 + 0.5), 102, 20));
}

TEST_F(FissionBarrierTest, YrastEnergyGrowsWithSpin) {
  EXPECT_EQ(CohenYrast(238, 92, 0), 0.0);
  EXPECT_GT(CohenYrast(238, 92, 40), CohenYrast(238, 92, 20));
  // At low spin the rigid-sphere rotational energy 34.548 L^2 / A^(5/3) dominates.
  EXPECT_NEAR(CohenYrast(238, 92, 10), 34.548 * 100 / std::pow(238, 1.6667), 0.05);
  // Fissilities above the last column hold its values (no reading beyond the table).
  EXPECT_TRUE(std::isfinite(CohenYrast(250, 110, 30)));
}

// A barrier table written into a temporary file and installed as the table of model 4.
class BarrierTableTest : public FissionBarrierTest {
 protected:
  void Install(const std::string& text) {
    const std::string path = (folder_.Path() / "fis-barrier-user.dat").string();
    std::ofstream(path) << text;
    SetFissionBarrierTable(4, std::make_unique<s_FB_table>(path));
  }
  TemporaryFolder folder_;
};

TEST_F(BarrierTableTest, ColumnsTakeNeitherFactorNorTerms) {
  Install("# Z A inner outer\n92 238 6.30 5.50\n");
  MechanismOptions.fissionBarrierFactor = 2;
  MechanismOptions.fissionBarrierColumn = kLargerBarrier;
  EXPECT_DOUBLE_EQ(FissionBarrier(238, 92, 0, -1, 4, false), 6.30);
  MechanismOptions.fissionBarrierColumn = kOuterBarrier;
  EXPECT_DOUBLE_EQ(FissionBarrier(238, 92, 0, -1, 4, false), 5.50);
  MechanismOptions.fissionBarrierColumn = kInnerBarrier;
  EXPECT_DOUBLE_EQ(FissionBarrier(238, 92, 20, -1, 4, false), 6.30 * SpinFactor(238, 92, 20, 0));
}

TEST_F(BarrierTableTest, LaterLineReplacesBothBarriers) {
  Install("92 238 6.30 5.50\n92 238 6.00 5.80\n");
  EXPECT_EQ(FissionBarrierTableOf(4)->GetCount(), 1);
  EXPECT_DOUBLE_EQ(FissionBarrier(238, 92, 0, -1, 4, false), 6.00);
  MechanismOptions.fissionBarrierColumn = kOuterBarrier;
  EXPECT_DOUBLE_EQ(FissionBarrier(238, 92, 0, -1, 4, false), 5.80);
}

TEST_F(BarrierTableTest, AbsentNucleusFallsBackToModeForUser) {
  Install("92 238 6.30 5.50\n");
  EXPECT_DOUBLE_EQ(FissionBarrier(240, 94, 0, -1, 4, false),
                   FissionBarrier(240, 94, 0, -1, 1, false));
  EXPECT_EQ(FissionBarrier(240, 94, 0, -1, 4, true), 0.0);
  MechanismOptions.fissionBarrierModeForUser = 2;
  EXPECT_DOUBLE_EQ(FissionBarrier(240, 94, 0, -1, 4, false),
                   FissionBarrier(240, 94, 0, -1, 2, false));
  EXPECT_EQ(FissionBarrierTableOf(4)->Barrier(240, 94, kLargerBarrier), kBarrierTableNucleusAbsent);
}

// A fallback that names a table model, or no model, once made the barrier call itself until
// the stack ran out: it is taken as the nearest liquid-drop model.
TEST_F(BarrierTableTest, FallbackBeyondTheLiquidDropModelsIsTheNearestOfThem) {
  Install("92 238 6.30 5.50\n");
  const struct {
    int fallback;
    int model;
  } cases[] = {{3, 2}, {4, 2}, {2147483647, 2}, {-1, 0}, {-2147483647 - 1, 0}};
  for (const auto& c : cases) {
    MechanismOptions.fissionBarrierModeForUser = c.fallback;
    EXPECT_DOUBLE_EQ(FissionBarrier(240, 94, 0, -1, 4, false), FissionBarrier(240, 94, 0, -1, c.model, false))
        << c.fallback;
  }
}

TEST_F(BarrierTableTest, LineWithOnlyTheInnerBarrier) {
  Install("92 238 6.30\n");
  MechanismOptions.fissionBarrierColumn = kOuterBarrier;
  EXPECT_DOUBLE_EQ(FissionBarrier(238, 92, 0, -1, 4, false),
                   FissionBarrier(238, 92, 0, -1, 1, false));
  MechanismOptions.fissionBarrierColumn = kLargerBarrier;
  EXPECT_DOUBLE_EQ(FissionBarrier(238, 92, 0, -1, 4, false), 6.30);
}

TEST_F(BarrierTableTest, LinesThatAreSkippedOrHoldNoValue) {
  Install(
      "#92 238 1 1\n"       // comment
      "92 236\n"            // no inner barrier
      "U 235 5 5\n"         // Z is a word
      "0 234 5 5\n"         // Z not above 0
      "93 237 -1 4.5\n"     // a barrier not above 0 has no value
      "94 239 5.1 abc\r\n"  // a word in the outer barrier's place, Windows line end
      "94 240 5.2 5.3 extra words\n");
  s_FB_table& table = *FissionBarrierTableOf(4);
  EXPECT_EQ(table.GetCount(), 3);
  EXPECT_EQ(table.Barrier(237, 93, kInnerBarrier), -777.0);
  EXPECT_EQ(table.Barrier(237, 93, kLargerBarrier), 4.5);
  EXPECT_EQ(table.Barrier(239, 94, kOuterBarrier), -777.0);
  EXPECT_EQ(table.Barrier(239, 94, kLargerBarrier), 5.1);
  EXPECT_EQ(table.Barrier(240, 94, kLargerBarrier), 5.3);
  EXPECT_EQ(table.Barrier(240, 94, 3), -777.0);
}

TEST_F(BarrierTableTest, MissingFilesGiveEmptyTablesAndTheFallBack) {
  s_FB_table table;
  EXPECT_FALSE(table.Read((folder_.Path() / "none.dat").string()));
  EXPECT_EQ(table.Barrier(238, 92, kLargerBarrier), kBarrierTableEmpty);
  LoadFissionBarrierTables(folder_.Path().string());
  for (int model = 3; model <= 6; ++model) {
    ASSERT_NE(FissionBarrierTableOf(model), nullptr);
    EXPECT_EQ(FissionBarrierTableOf(model)->GetCount(), 0);
    EXPECT_DOUBLE_EQ(FissionBarrier(238, 92, 0, -1, model, false),
                     FissionBarrier(238, 92, 0, -1, 1, false));
  }
  ReleaseFissionBarrierTables();
  EXPECT_DOUBLE_EQ(FissionBarrier(238, 92, 0, -1, 5, false),
                   FissionBarrier(238, 92, 0, -1, 1, false));
}

TEST_F(BarrierTableTest, TablesAreReadFromTheBinFolderByModel) {
  std::ofstream((folder_.Path() / "fis-barrier-etfsi.dat").string()) << "92 238 5.9 5.0\n";
  std::ofstream((folder_.Path() / "fis-barrier-Tessik15.dat").string()) << "92 238 6.5 6.1\n";
  LoadFissionBarrierTables(folder_.Path().string());
  EXPECT_DOUBLE_EQ(FissionBarrier(238, 92, 0, -1, 3, true), 5.9);
  EXPECT_DOUBLE_EQ(FissionBarrier(238, 92, 0, -1, 6, true), 6.5);
  EXPECT_EQ(FissionBarrier(238, 92, 0, -1, 5, true), 0.0);
}

}  // namespace
