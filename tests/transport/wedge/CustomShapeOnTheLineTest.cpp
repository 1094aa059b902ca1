// The custom-shape computation with the program's transport on a short line: target, stripper,
// a dipole that makes a dispersive image at the wedge, the wedge (aluminium, 1 mm) between two
// drifts whose slits open -10 .. +10 mm, a second dipole and its image. Built point by point,
// the shape must have the slope of the wedge that makes the image achromatic (or the fragment
// monochromatic) in first order.
#include <gtest/gtest.h>

#include <cmath>

#include "physics/Kinematics.h"
#include "physics/matter/RangeEnergy.h"
#include "separator/BlockCible.h"
#include "separator/BlockDipole.h"
#include "separator/BlockDrift.h"
#include "separator/BlockWedge.h"
#include "separator/CalcBlock.h"
#include "separator/CurvedProfile.h"
#include "separator/LineOptics.h"
#include "separator/Sections.h"
#include "separator/WedgeEditCompanion.h"
#include "settings/MechanismOptions.h"
#include "tests/transport/engine/FreshTransportState.h"
#include "tests/transport/wedge/WedgeSlopes.h"
#include "transport/SettingFragmentTuning.h"
#include "transport/wedge/CustomShapeComputation.h"
#include "transport/wedge/SettingFragmentProbe.h"
#include "transport/wedge/WedgeAngles.h"
#include "platform/win/ScriptedMessageBox.h"

namespace {

constexpr double kDispersionAtWedge = 20.0;  // (x|delta) from the target to the wedge [mm/%]
constexpr double kMagnification = -1.0;      // (x|x) from the wedge to the image
constexpr double kDispersion = 15.0;         // (x|delta) from the wedge to the image [mm/%]

class CustomShapeOnTheLine : public TransportLine {
 protected:
  void SetUp() override {
    TransportLine::SetUp();
    BlockLine.target->SetThicknessInUnit(100.0, kMgCm2);
    BlockLine.stripper->SetThicknessInUnit(0.0, kMgCm2);
    first = new BLOCK_D(kBlockDipole, nullptr, LineStripper());
    before = new BLOCK_Drift(nullptr, first);
    wedge = new BLOCK_Wedge("Wedge", 13, before);
    wedge->SetThicknessInUnit(1000.0, kMicron);
    after = new BLOCK_Drift(nullptr, wedge);
    second = new BLOCK_D(kBlockDipole, nullptr, after);
    image = new BLOCK_Drift(nullptr, second);
    NumberSections();
    for (int& e : MechanismOptions.sectionElectrons) e = 0;
    BlockLine.columnMap->Refresh();
    for (BLOCK* b = LineTarget(); b != nullptr; b = b->GetNext())
      for (int plane = 0; plane < 2; ++plane) {
        b->GetComponent(plane).slit.SetUse(false);
        b->GetComponent(plane).angularAcceptanceInUse = false;
      }
    // A small spot on the target: the position at the wedge measures the momentum alone.
    LineInitialBeam[0][0] = 0.01;
    LineInitialBeam[2][0] = 0.01;
    SettingFragment.AssignFullyStripped(Celement(18, 28));  // 46Ar
    ASSERT_EQ(CalcSettingFragmentTransport(), 1);
    SetOptics(first->OwnMatrix(), 1.0, kDispersionAtWedge);
    SetOptics(second->OwnMatrix(), kMagnification, kDispersion);
    RecomputeLineOptics();
    Slit(before, -10.0, 1500.0);
    Slit(after, -1500.0, 10.0);
  }

  static void SetOptics(OPTICAL_MATRIX& m, double magnification, double dispersion) {
    for (int i = 0; i < OPTICAL_MATRIX::kSize; ++i)
      for (int j = 0; j < OPTICAL_MATRIX::kSize; ++j) m[i][j] = i == j ? 1.0 : 0.0;
    m[0][0] = magnification;
    m[1][1] = 1.0 / magnification;
    m[0][5] = dispersion;
  }
  static void Slit(BLOCK* b, double low, double high) {
    s_slit_one& slit = b->GetComponentX().slit;
    slit.SetInterval(low, high, false, 0);
    slit.SetUse(true);
  }

  double RangeSlope(double E, double k) const { return ::RangeSlope(wedge->GetMaterial(), E, k); }
  double AsAngle(double slope) const { return SlopeAsAngle(wedge->GetMaterial(), slope); }

  BLOCK_D* first = nullptr;
  BLOCK_Drift* before = nullptr;
  BLOCK_Wedge* wedge = nullptr;
  BLOCK_Drift* after = nullptr;
  BLOCK_D* second = nullptr;
  BLOCK_Drift* image = nullptr;
};

TEST_F(CustomShapeOnTheLine, SlopeAtTheCentreIsTheFirstOrderWedgeAngle) {
  BLOCK_Wedge_Dlg record(wedge);
  record.ComputeAngleLimits();
  ASSERT_EQ(record.GetLowerBound(), -10.0);
  ASSERT_EQ(record.GetUpperBound(), 10.0);
  record.settingBlock = image;
  ComputeWedgeAnglesFromOptics(&record.achromaticFormulaAngle, &record.monochromaticFormulaAngle, record);

  // First order: an ion at x on the wedge has delta = x / D_w before it. Achromatic: behind the
  // wedge delta must be -(M / D) x, so that M x + D delta is the same for every x; the material
  // is R(E_before(x)) - R(E_after(x)). Monochromatic: every ion leaves with the central energy.
  const double E1 = record.GetEnergyBefore();
  const double E2 = record.GetEnergyAfter();
  const double dispersionSlope = RangeSlope(E1, 0.01 / kDispersionAtWedge);
  const struct {
    const char* name;
    int mode;
    double angle;  // [mrad]
  } cases[] = {
      {"achromatic", kShapeAchromatic,
       AsAngle(dispersionSlope - RangeSlope(E2, -0.01 * kMagnification / kDispersion))},
      {"monochromatic", kShapeMonochromatic, AsAngle(dispersionSlope)},
  };
  const auto probe = MakeLineTransportProbe();
  for (const auto& c : cases) {
    CustomShapeComputation computation(record, *probe, nullptr);
    CustomShape shape;
    ASSERT_EQ(computation.ComputeShape(shape, c.mode, 10.0, 20.0, 1000.0), ShapeOutcome::kBuilt) << c.name;
    // The transport follows distributions of 64 points through slits of half a grid step and
    // the search interpolates: 1 % (found within 0.5 %).
    EXPECT_NEAR(computation.AngleAtCentre(), c.angle, 0.01 * std::fabs(c.angle)) << c.name;
    // The wedge is as it was.
    EXPECT_DOUBLE_EQ(wedge->GetThicknessInUnit(kMicron), 1000.0) << c.name;
  }
  // The formula angles from the range tables agree with the same first-order values.
  EXPECT_NEAR(record.achromaticFormulaAngle, cases[0].angle, 0.01 * std::fabs(cases[0].angle));
  EXPECT_NEAR(record.monochromaticFormulaAngle, cases[1].angle, 0.01 * std::fabs(cases[1].angle));
}

// Between the wedge and a setting block before the second dipole nothing disperses: the image
// there is the same for every thickness, so no achromatic shape exists. It is refused in words
// (it once came out as a tent that followed the rounding of the search) and the monochromatic
// one is still built.
TEST_F(CustomShapeOnTheLine, NoAchromaticShapeWithoutDispersionToTheSettingBlock) {
  for (BLOCK* setting : {static_cast<BLOCK*>(wedge), static_cast<BLOCK*>(after)}) {
    BLOCK_Wedge_Dlg record(wedge);
    record.ComputeAngleLimits();
    record.settingBlock = setting;
    EXPECT_FALSE(HasDispersionToSettingBlock(record));
    ComputeWedgeAnglesFromOptics(&record.achromaticFormulaAngle, &record.monochromaticFormulaAngle, record);
    EXPECT_EQ(record.achromaticFormulaAngle, kAngleNotFound);
    const auto probe = MakeLineTransportProbe();
    CustomShapeComputation computation(record, *probe, nullptr);
    CustomShape shape;
    win::ScriptedMessageBox messages;
    EXPECT_EQ(computation.ComputeShape(shape, kShapeAchromatic, 10.0, 20.0, 1000.0), ShapeOutcome::kNoDispersion);
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_NE(messages.Messages()[0].text.find("No dispersion"), std::string::npos);
    EXPECT_FALSE(shape.HasData());
    EXPECT_EQ(computation.ComputeShape(shape, kShapeMonochromatic, 10.0, 20.0, 1000.0), ShapeOutcome::kBuilt);
  }
  BLOCK_Wedge_Dlg record(wedge);
  record.settingBlock = image;
  EXPECT_TRUE(HasDispersionToSettingBlock(record));
}

}  // namespace
