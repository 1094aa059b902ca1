// What the line editors allow: the rows that may be inserted before, moved and deleted; the
// slit sliders; the dispersions at a block; elliptical shapes with one plane; bounded values;
// charges set along the line.

#include <gtest/gtest.h>

#include "physics/Creglage.h"
#include "separator/BlockFactory.h"
#include "separator/BlockOptic.h"
#include "separator/Sections.h"
#include "separator/SlitOne.h"
#include "separator/editing/ChargeSetting.h"
#include "separator/editing/CutEditing.h"
#include "separator/editing/LineEditRules.h"
#include "tests/separator/LineTestSupport.h"

namespace {

TEST(LineEditRules, TheTargetAndStripperRowsStayWhereTheyAre) {
  const struct {
    int row;
    bool insertBefore, insertAfter, moveUp, moveDown, remove;
  } cases[] = {
      {0, false, false, false, false, false},
      {1, false, true, false, false, false},
      {2, true, true, false, true, true},
      {3, true, true, true, true, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(InsertAllowed(c.row, true), c.insertBefore) << c.row;
    EXPECT_EQ(InsertAllowed(c.row, false), c.insertAfter) << c.row;
    EXPECT_EQ(MoveAllowed(c.row, true), c.moveUp) << c.row;
    EXPECT_EQ(MoveAllowed(c.row, false), c.moveDown) << c.row;
    EXPECT_EQ(DeleteAllowed(c.row), c.remove) << c.row;
  }
}

TEST(LineEditRules, NoticesBeforeSomeInsertions) {
  ASSERT_NE(InsertNoticeFor(kBlockGasFilled), nullptr);
  EXPECT_STREQ(InsertNoticeFor(kBlockGasFilled)->text,
               "Gas-filled separator is still under construction.\n\rSorry for this inconvenience.");
  EXPECT_EQ(InsertNoticeFor(kBlockSolenoid), InsertNoticeFor(kBlockBuncher));
  EXPECT_NE(InsertNoticeFor(kBlockSolenoid), nullptr);
  EXPECT_EQ(InsertNoticeFor(kBlockDipole), nullptr);
}

TEST(SlitSliders, HorizontalFollowTheValueVerticalRunUpsideDown) {
  s_slit_one slit(-10, 20, true);
  slit.SetLowerLimit(-50.5, kEdgeExchange);
  slit.SetUpperLimit(30.7, kEdgeExchange);
  EXPECT_EQ(SlitSliderRange(slit).min, -50);
  EXPECT_EQ(SlitSliderRange(slit).max, 30);
  EXPECT_EQ(SlitSliderTick(slit), 5);  // half of 81.2 mm
  EXPECT_EQ(SliderPositionOf(20.9, slit, false), 20);
  EXPECT_EQ(SliderPositionOf(20.9, slit, true), -40);  // -50 + 30 - 20
  EXPECT_EQ(SliderValueAt(-40, slit, true), 20);
  EXPECT_EQ(SliderValueAt(SliderPositionOf(-7, slit, true), slit, true), -7);
  // The top of a vertical slider (its first position) stands for the top limit.
  EXPECT_EQ(SliderValueAt(-50, slit, true), 30);
}

TEST(EllipticalCuts, OneEllipticalPlaneInUseIsRefusedFirstForTheSlits) {
  CutChoice all{true, true, true, true, true, true, true, true, true, true};
  EXPECT_EQ(EllipticalCutsConflict(all), nullptr);
  CutChoice slits = all;
  slits.ySlitUsed = false;
  slits.verticalAngleUsed = false;
  EXPECT_STREQ(EllipticalCutsConflict(slits), "frame: Slits");
  CutChoice angles = all;
  angles.verticalAngleUsed = false;
  EXPECT_STREQ(EllipticalCutsConflict(angles), "frame: Angular Acceptance");
  angles.hasAngularShape = false;
  EXPECT_EQ(EllipticalCutsConflict(angles), nullptr);
  CutChoice apertures = all;
  apertures.xApertureUsed = false;
  EXPECT_STREQ(EllipticalCutsConflict(apertures), "frame: Apertures");
  apertures.aperturesEllipse = false;
  EXPECT_EQ(EllipticalCutsConflict(apertures), nullptr);
}

TEST(BoundedValue, BoundsAreInclusiveAndMinus777IsNone) {
  EXPECT_FALSE(BoundedValueRefusal(0, 0, 50));
  EXPECT_FALSE(BoundedValueRefusal(50, 0, 50));
  EXPECT_EQ(BoundedValueRefusal(50.5, 0, 50), "Check the input value!\nShould be: \"Value\" <= 50");
  EXPECT_EQ(BoundedValueRefusal(-1, 0, 50), "Check the input value!\nShould be: \"Value\" >= 0");
  EXPECT_EQ(BoundedValueRefusal(-100, -12.5, kNoBound), "Check the input value!\nShould be: \"Value\" >= -12.5");
  EXPECT_FALSE(BoundedValueRefusal(1e9, kNoBound, kNoBound));
  EXPECT_FALSE(BoundedValueRefusal(-1e9, kNoBound, kNoBound));
}

class BlockCutsTest : public FreshLine {};

TEST_F(BlockCutsTest, DispersionsComeFromTheNearestEnabledOpticalBlock) {
  EXPECT_EQ(DispersionsAtBlock(*LineTarget()).r16, 0);
  auto* dipole = static_cast<BLOCK_Optic*>(CreateBlock(kBlockDipole, "D1", nullptr));
  OPTICAL_MATRIX& m = dipole->CumulativeMatrix();
  m[0][5] = 2.5;     // x|delta
  m[1][5] = -1;      // x'|delta
  m[2][5] = 0.0005;  // below 0.001: none
  m[3][5] = 0.3;
  CreateBlock(kBlockDrift, "off", nullptr)->SetAvailable(false);
  BLOCK* detector = CreateBlock(kBlockMaterial, "detector", nullptr);
  const BlockDispersions d = DispersionsAtBlock(*detector);
  EXPECT_DOUBLE_EQ(d.r16, 2.5);
  EXPECT_DOUBLE_EQ(d.r26, -1);
  EXPECT_DOUBLE_EQ(d.r36, 0);
  EXPECT_DOUBLE_EQ(d.r46, 0.3);
}

TEST_F(BlockCutsTest, EllipticalShapesWithOnePlaneInUseBecomeRectangular) {
  auto* dipole = static_cast<BLOCK_Optic*>(CreateBlock(kBlockDipole, "D1", nullptr));
  dipole->SetAngAcceptanceShape(kShapeEllipse);
  dipole->GetSlits().ApertureShape = kShapeEllipse;
  dipole->GetSlits().SlitsShape = kShapeEllipse;
  dipole->GetComponentX().angularAcceptanceInUse = true;
  dipole->GetComponentY().angularAcceptanceInUse = true;
  dipole->GetComponentX().slit.SetUse(true);
  dipole->GetComponentY().slit.SetUse(true);
  CorrectUnmatchedShapes(*dipole);
  EXPECT_EQ(dipole->GetAngAcceptanceShape(), kShapeEllipse);
  EXPECT_EQ(dipole->GetSlits().SlitsShape, kShapeEllipse);
  dipole->GetComponentX().angularAcceptanceInUse = false;
  dipole->GetComponentY().slit.SetUseAperture(false);
  dipole->GetComponentX().slit.SetUse(false);
  CorrectUnmatchedShapes(*dipole);
  EXPECT_EQ(dipole->GetAngAcceptanceShape(), 0);
  EXPECT_EQ(dipole->GetSlits().ApertureShape, kShapeSlits);
  EXPECT_EQ(dipole->GetSlits().SlitsShape, kShapeSlits);
}

TEST_F(BlockCutsTest, ChargesOfANucleusSetAtOneElementOrFromItOn) {
  CreateBlock(kBlockDipole, "D1", nullptr);
  CreateBlock(kBlockDrift, "drift", nullptr);
  BLOCK* d2 = CreateBlock(kBlockDipole, "D2", nullptr);
  CreateBlock(kBlockDipole, "D3", nullptr);
  NumberSections();
  Creglage calcium(20, 28);  // 48Ca
  ASSERT_EQ(calcium.GetChargeStateCount(), 3);
  const struct {
    const char* name;
    int q;
    bool following;
    bool set;
    int charges[3];
  } cases[] = {
      {"above Z", 21, false, false, {20, 20, 20}},
      {"zero", 0, true, false, {20, 20, 20}},
      {"one element", 18, false, true, {20, 18, 20}},
      {"and those behind", 18, true, true, {20, 18, 18}},
  };
  for (const auto& c : cases) {
    Creglage nucleus(calcium);
    EXPECT_EQ(SetChargeAlongLine(nucleus, *d2, c.q, c.following), c.set) << c.name;
    for (int s = 0; s < 3; ++s) EXPECT_EQ(nucleus.GetStageCharge(s), c.charges[s]) << c.name << " stage " << s;
  }
}

}  // namespace
