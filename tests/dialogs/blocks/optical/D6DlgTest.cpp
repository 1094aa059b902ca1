// The compensating dipole dialog: the geometry from inclination, half lengths and exit face,
// the inclination range, the matching block's elements, the minimum search with its plot, the
// checks of OK and Cancel.
#include <gtest/gtest.h>

#include <QAbstractButton>

#include <cmath>

#include "dialogs/blocks/MainWindowCommandIds.h"
#include "dialogs/blocks/CellText.h"
#include "dialogs/blocks/optical/D6Dlg.h"
#include "physics/Globals.h"
#include "plot/window/OpenPlotWindows.h"
#include "plot/window/PlotWindow.h"
#include "separator/BlockCompensatingDipole.h"
#include "tests/dialogs/blocks/line/LineDialogFixture.h"

namespace {

constexpr double kDegree = 0.017453292519943;

class D6DlgTest : public LineDialogTest {
 protected:
  void SetUp() override {
    LineDialogTest::SetUp();
    SettingFragment = Creglage(50, 70);
    d6_ = static_cast<BLOCK_D6*>(Add(kBlockCompDipole, "D6"));
    d6_->SetBrho(2.0);
    drift_ = Add(kBlockDrift, "DR1");
    d6_->SetCalculateForBlock(drift_);
  }
  void TearDown() override {
    CloseOpenPlotWindows();
    LineDialogTest::TearDown();
  }
  static std::string Text(TD6Dlg& d, int id) { return ControlText(d, id); }
  static void TypeIn(TD6Dlg& d, int id, const std::string& text) { d.ControlById<TEdit>(id)->SetText(text); }
  static void Click(TD6Dlg& d, int id) { d.ControlById<TRadioButton>(id)->Button()->click(); }
  // sqrt(e^2 + d^2) / (2 |sin(theta/2)|), e = L1 + c, d = c |tan theta|.
  static double Radius(double L1, double c, double degrees) {
    const double theta = degrees * kDegree;
    const double e = L1 + c, d = c * std::fabs(std::tan(theta));
    return std::sqrt(e * e + d * d) / (2 * std::fabs(std::sin(theta / 2)));
  }

  BLOCK_D6* d6_ = nullptr;
  BLOCK* drift_ = nullptr;
};

TEST_F(D6DlgTest, GeometryFollowsInclinationLengthsAndExitFace) {
  TD6Dlg d(nullptr, *d6_);
  ASSERT_TRUE(d.Create());
  EXPECT_TRUE(d.ControlById<TEdit>(IDC_BRHO_RADIUS)->IsReadOnly());
  EXPECT_EQ(d.MatchingBlock(), drift_);
  TypeIn(d, IDC_D6_L1, "0.5");
  TypeIn(d, IDC_D6_L2, "0.3");
  TypeIn(d, IDC_D6_INCLINATION, "10");
  EXPECT_NEAR(d6_->GetRadius(), Radius(0.5, 0.3 * std::cos(10 * kDegree), 10), 1e-9);  // circular
  EXPECT_EQ(Text(d, IDC_BRHO_RADIUS), CellNumber("%.2f", d6_->GetRadius()));
  EXPECT_EQ(Text(d, IDC_BRHO_ANGLE), "10");
  Click(d, IDC_D6_RECTANGULAR);
  EXPECT_NEAR(d6_->GetRadius(), Radius(0.5, 0.3, 10), 1e-9);
  // The rows follow the new radius: B = Brho / radius.
  EXPECT_NEAR(d6_->GetField(), 2.0 / d6_->GetRadius(), 1e-4);
  TypeIn(d, IDC_D6_INCLINATION, "0");
  EXPECT_DOUBLE_EQ(d6_->GetAngle(), 0.001);
  EXPECT_EQ(Text(d, IDC_BRHO_RADIUS), "inf");
  EXPECT_TRUE(d.IsRecalculationNeeded());
  EXPECT_TRUE(d.ControlById<TStatic>(IDC_D6_REMINDER)->IsWindowVisible());
}

TEST_F(D6DlgTest, RangeIsPutInOrder) {
  TD6Dlg d(nullptr, *d6_);
  ASSERT_TRUE(d.Create());
  TypeIn(d, IDC_D6_MINIMUM, "25");
  TypeIn(d, IDC_D6_MAXIMUM, "0");
  EXPECT_DOUBLE_EQ(d6_->MinAngle, 0);
  EXPECT_DOUBLE_EQ(d6_->MaxAngle, 25);
  TypeIn(d, IDC_D6_MINIMUM, "10");
  TypeIn(d, IDC_D6_MAXIMUM, "10");
  EXPECT_DOUBLE_EQ(d6_->MinAngle, 10);
  EXPECT_DOUBLE_EQ(d6_->MaxAngle, 11);
}

TEST_F(D6DlgTest, FindMinimumPlotsAndKeepsTheInclination) {
  TD6Dlg d(nullptr, *d6_);
  ASSERT_TRUE(d.Create());
  const double radius = d6_->GetRadius();
  EXPECT_FALSE(d.IsResultValid());
  d.EvCommand(IDC_D6_FIND_MINIMUM);
  EXPECT_TRUE(d.IsResultValid());
  EXPECT_FALSE(d.IsRecalculationNeeded());
  EXPECT_DOUBLE_EQ(d6_->InclinationAngle, 5.0);
  EXPECT_NEAR(d6_->GetRadius(), radius, 1e-12);
  EXPECT_EQ(Text(d, IDC_D6_RESULT).rfind("AbsMinimum->  \"X/D\"=", 0), 0u);
  TGraph* plot = NewestPlotWindow();
  ASSERT_NE(plot, nullptr);
  EXPECT_EQ(plot->titleCopy, "Compensating Dipole: Platform Inclination Angle");
  ASSERT_EQ(plot->panes.size(), 4u);
  for (const auto& pane : plot->panes) EXPECT_EQ(pane->curves.size(), 2u);
  // Another element is chosen: the result follows; another block: the result is gone.
  Click(d, IDC_D6_PARAMETER0 + 1);
  EXPECT_EQ(d6_->ParamToMinimize, 1);
  EXPECT_EQ(Text(d, IDC_D6_RESULT).rfind("AbsMinimum->  \"X/T\"=", 0), 0u);
  d.ControlById<TComboBox>(IDC_D6_MATCHING_BLOCK)->SetSelIndex(0);
  d.EvCommand(IDC_D6_MATCHING_BLOCK);
  EXPECT_EQ(d.MatchingBlock(), d6_);
  EXPECT_FALSE(d.IsResultValid());
}

TEST_F(D6DlgTest, OkRefusesAnInclinationOutsideTheRangeAndAsksForTheMatrix) {
  TD6Dlg d(nullptr, *d6_);
  ASSERT_TRUE(d.Create());
  TypeIn(d, IDC_D6_INCLINATION, "30");
  d.EvCommand(win::IDOK);
  ASSERT_FALSE(messages_.Messages().empty());
  EXPECT_EQ(messages_.Messages().back().text, "The Platform inclination angle is out of range!");
  EXPECT_EQ(messages_.Messages().back().caption, "Error");
  TypeIn(d, IDC_D6_INCLINATION, "8");
  messages_.Answer(win::IDNO);
  d.EvCommand(win::IDOK);
  EXPECT_EQ(messages_.Messages().back().caption, "Recalculate?");
  EXPECT_TRUE(Commands().empty());
  messages_.Answer(win::IDYES);
  d.EvCommand(win::IDOK);
  EXPECT_FALSE(d.IsRecalculationNeeded());
  EXPECT_FALSE(Commands().empty());
  EXPECT_EQ(d6_->GetCalculateForBlock(), drift_);
}

// Cancel gives the dipole back its geometry, range, parameter and face.
struct CancelCase {
  const char* name;
  int id;
  const char* text;  // typed; null: the radio is clicked
};
const CancelCase kCancelCases[] = {
    {"L1", IDC_D6_L1, "0.9"},          {"L2", IDC_D6_L2, "0.1"},
    {"Inclination", IDC_D6_INCLINATION, "12"}, {"Minimum", IDC_D6_MINIMUM, "3"},
    {"Maximum", IDC_D6_MAXIMUM, "40"}, {"Face", IDC_D6_RECTANGULAR, nullptr},
    {"Parameter", IDC_D6_PARAMETER0 + 5, nullptr},
};

TEST_F(D6DlgTest, CancelPutsTheGeometryBack) {
  const double radius = d6_->GetRadius();
  for (const CancelCase& c : kCancelCases) {
    TD6Dlg d(nullptr, *d6_);
    ASSERT_TRUE(d.Create());
    if (c.text)
      TypeIn(d, c.id, c.text);
    else
      Click(d, c.id);
    d.EvCommand(win::IDCANCEL);
    EXPECT_DOUBLE_EQ(d6_->L1, 0.4) << c.name;
    EXPECT_DOUBLE_EQ(d6_->L2, 0.4) << c.name;
    EXPECT_DOUBLE_EQ(d6_->InclinationAngle, 5) << c.name;
    EXPECT_DOUBLE_EQ(d6_->MinAngle, 0) << c.name;
    EXPECT_DOUBLE_EQ(d6_->MaxAngle, 25) << c.name;
    EXPECT_EQ(d6_->FaceShape, 1) << c.name;
    EXPECT_EQ(d6_->ParamToMinimize, 2) << c.name;
    EXPECT_NEAR(d6_->GetRadius(), radius, 1e-9) << c.name;
  }
  // Only the views hear of it: they show the block as it is again.
  EXPECT_EQ(Commands(), std::vector<int>(std::size(kCancelCases), kCmSetupViewChanged));
}

}  // namespace
