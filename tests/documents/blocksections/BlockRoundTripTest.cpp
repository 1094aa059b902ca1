// A line with one block of every type: written, read and written again it gives the same
// file; cut or damaged, it reads without harm.

#include <random>

#include "separator/BlockBuncher.h"
#include "separator/BlockCompensatingDipole.h"
#include "separator/BlockDelay.h"
#include "separator/BlockDipole.h"
#include "separator/BlockDrift.h"
#include "separator/BlockElecDipole.h"
#include "separator/BlockFit.h"
#include "separator/BlockGasFilled.h"
#include "separator/BlockKicker.h"
#include "separator/BlockMaterial.h"
#include "separator/BlockRotate.h"
#include "separator/BlockShift.h"
#include "separator/BlockSolenoid.h"
#include "separator/BlockWedge.h"
#include "separator/BlockWien.h"
#include "separator/ClassCalculateForBlock.h"
#include "separator/SlitOne.h"
#include "tests/documents/blocksections/BlockSectionFixture.h"
#include "tests/support/ParamCases.h"

namespace {

class BlockRoundTripTest : public BlockSectionFixture {
 protected:
  // One block of every type after the stripper, each with values away from its defaults.
  static void MakeLineOfEveryType() {
    auto& wedge = Append<BLOCK_Wedge>(kBlockWedge);
    wedge.SetThicknessInUnit(1200.0, kMicron);
    wedge.SetShapeKind(kWedgeSlope);
    wedge.SetSlopeAngle(-3.25);
    wedge.SetDirection(1);
    wedge.Coefficients()[2] = 1.5e-3;
    wedge.SetProductionTarget(true);

    auto& material = Append<BLOCK_M>(kBlockMaterial);
    material.SetIngredientZ(0, 6, true);
    material.SetIngredientUsed(1, true, true);
    material.SetIngredientZ(1, 1, true);
    material.SetIngredientAtoms(1, 2, true);
    material.TimeOfFlightCalibration().SetCoefficients(2.5, 1.0);
    material.TimeOfFlightCalibration().SetUnit("us");
    material.XCalibration().SetInverseCoefficients(0.5, -3.0);
    material.SetTimeResolution(0.25);
    material.SetValueAt(kEnergyResolutionMeV, 0.75);
    material.SetEnergyResolutionMode(kEnergyResolutionMeV);
    material.GetSlits().ySlit->SetInterval(-7.5, 7.5, true, kEdgeKeep);

    Append<BLOCK_FC>(kBlockFaradayCup).SetUseForChargeStates(0);

    auto& dipole = Append<BLOCK_D>(kBlockDipole);
    dipole.SetRadius(2.75);
    dipole.SetAngle(-30.0);
    dipole.Entrance().angle = 12.5;
    dipole.SetSecondOrder(true);
    dipole.OwnSecondOrder()[0][1][2] = 0.125;
    dipole.SetHighOrderLines(true);
    dipole.GetHighOrderList() = {{3, 0, 0, {0, 0, 5, 0, 0, 0}, 1.25e-3},
                                 {3, 2, 0, {2, 5, 5, 0, 0, 0}, -4.5}};
    dipole.BFitting().use = 1;
    dipole.BFitting().lower = -2.5;
    dipole.SetName("Main bend", true);

    Append<BLOCK_Wien>(kBlockWien).E_F = 2500.0;

    auto& drift = Append<BLOCK_Drift>(kBlockDrift);
    drift.SetMode(kDriftBeamLine);
    drift.SetQuadrupolesDrawn(1, 2);
    drift.SetCalibrationFile("quad.cal");

    Append<BLOCK_Rotate>(kBlockRotate).SetAngle(90.0);
    Append<BLOCK_Shift>(kBlockShift).Shift()[2][0] = 1.5;

    auto& electric = Append<BLOCK_ED>(kBlockElecDipole);
    electric.E_F = 1500.0;
    electric.gap = 0.05;

    auto& gas = Append<BLOCK_GFS>(kBlockGasFilled);
    gas.SetPressure(1.5);
    gas.SetGasMode(0);
    gas.CoefExchange = 0.5;

    auto& compensating = Append<BLOCK_D6>(kBlockCompDipole);
    compensating.L1 = 0.55;
    compensating.SetCalculateForBlock(&dipole);

    auto& kicker = Append<BLOCK_Kicker>(kBlockRFSeparator);
    kicker.La = 0.25;
    kicker.SetGap(35.0);
    kicker.GetComponentX().angularAcceptanceInUse = true;

    Append<BLOCK_Buncher>(kBlockBuncher).SetManualTransitTimeFactor(0.8);
    Append<BLOCK_Sol>(kBlockSolenoid).Model().Current = 75.0;

    auto& delay = Append<BLOCK_Delay>(kBlockDelay);
    delay.RateSet().Available = 1;
    delay.RateSet().Region(1).A = 80;
    delay.EfficiencySet().Region(2).v = 45.0;

    auto& fit = Append<BLOCK_Fit>(kBlockFit);
    fit.Constraint = 12;
    fit.Value = -0.5;
  }
};

TEST_F(BlockRoundTripTest, ConfigurationAndDocumentReadBackToTheSameFile) {
  MakeLineOfEveryType();
  for (const int mode : {kSetupModeConfiguration, kSetupModeDocument}) {
    const std::string first = Written(mode);
    EXPECT_EQ(SetupDocument.blockStructure, "WMADNSOHEGCKBLZF");

    CreateLineHead();
    ASSERT_EQ(Read(first, mode), 1);
    EXPECT_EQ(Written(mode), first) << "mode " << mode;
  }
  EXPECT_TRUE(messages_.Messages().empty()) << messages_.Messages().front().text;
}

// A block that calculates for no block (none chosen, or the one it named deleted from the line)
// is written "NULL" and read back so, not as its default (a wedge's own): saved again, the file
// is the same.
template <class Block>
Block& Added(int type) {
  return dynamic_cast<Block&>(*CreateBlock(type, nullptr, nullptr));
}

struct NoBlockNamedCase {
  const char* name;
  void (*makeLine)();
};
PRINT_CASE_AS_NAME(NoBlockNamedCase)

const NoBlockNamedCase kNoBlockNamedCases[] = {
    {"WedgeOfNoBlock",
     [] {
       Added<BLOCK_Wedge>(kBlockWedge).SetCalculateForBlock(nullptr);
       Added<BLOCK_M>(kBlockMaterial);
     }},
    {"WedgeWhoseBlockIsDeleted",
     [] {
       auto& wedge = Added<BLOCK_Wedge>(kBlockWedge);
       auto* material = &Added<BLOCK_M>(kBlockMaterial);
       Added<BLOCK_D>(kBlockDipole);
       wedge.SetCalculateForBlock(material);
       delete material;
     }},
    {"CompensatingDipoleWhoseBlockIsDeleted",
     [] {
       auto& compensating = Added<BLOCK_D6>(kBlockCompDipole);
       auto* drift = &Added<BLOCK_Drift>(kBlockDrift);
       compensating.SetCalculateForBlock(drift);
       delete drift;
     }},
    {"SolenoidOfNoBlock", [] { Added<BLOCK_Sol>(kBlockSolenoid); }},
};

class BlockOfNoBlockNamed : public BlockRoundTripTest, public testing::WithParamInterface<NoBlockNamedCase> {};

TEST_P(BlockOfNoBlockNamed, IsReadBackAsWrittenAndSavedAgainTheSame) {
  GetParam().makeLine();
  const std::string first = Written(kSetupModeDocument);
  EXPECT_NE(first.find("CalculateForBlock = NULL"), std::string::npos) << first;
  CreateLineHead();
  ASSERT_EQ(Read(first, kSetupModeDocument), 1);
  for (BLOCK* block = BlockLine.first; block; block = block->GetNext()) {
    if (const auto* reference = dynamic_cast<ClassCalculateForBlock*>(block)) {
      EXPECT_EQ(reference->GetCalculateForBlock(), nullptr) << block->GetName();
    }
  }
  EXPECT_EQ(Written(kSetupModeDocument), first);
  EXPECT_TRUE(messages_.Messages().empty()) << messages_.Messages().front().text;
}

INSTANTIATE_TEST_SUITE_P(Cases, BlockOfNoBlockNamed, testing::ValuesIn(kNoBlockNamedCases), CaseName());

TEST_F(BlockRoundTripTest, CutOrDamagedFilesReadWithoutHarm) {
  MakeLineOfEveryType();
  const std::string text = Written(kSetupModeDocument);
  // Cut after every line.
  for (std::size_t cut = text.find('\n'); cut != std::string::npos;
       cut = text.find('\n', cut + 1)) {
    ASSERT_EQ(Read(text.substr(0, cut + 1), kSetupModeDocument), 1) << cut;
  }
  std::mt19937 random(20261213);
  for (int trial = 0; trial < 60; ++trial) {
    std::string changed = text;
    for (int k = 0; k < 30; ++k)
      changed[random() % changed.size()] = static_cast<char>(random() % 256);
    // A damaged version line refuses the file; any other damage reads without harm.
    ASSERT_EQ(Read(changed, kSetupModeDocument), ReadResultOfText(changed)) << trial;
  }
}

}  // namespace
