// The TRANSPORT dialogs: the dipole's fringe-field and pole-face cells, its card line, OK only
// after a calculation and Cancel restoring the matrices; the ideal-magnet utility's results,
// error texts and listings.
#include <gtest/gtest.h>

#include <QTest>

#include "dialogs/blocks/optical/DipoleTransportDlg.h"
#include "dialogs/blocks/optical/IdealMagnetDlg.h"
#include "separator/BlockDipole.h"
#include "tests/dialogs/TextLinesRecorder.h"
#include "tests/dialogs/blocks/line/LineDialogFixture.h"

namespace {

class TransportDialogsTest : public LineDialogTest {
 protected:
  TextLinesRecorder texts_;
  void SetUp() override {
    LineDialogTest::SetUp();
    dipole_ = static_cast<BLOCK_D*>(Add(kBlockDipole, "D1"));
  }
  template <class Dialog>
  static std::string Label(Dialog& d, int id) { return ControlText(d, id); }

  BLOCK_D* dipole_ = nullptr;
};

TEST_F(TransportDialogsTest, FaceCellsFollowTheirCheckBoxes) {
  TDipoleTransportDlg d(nullptr, *dipole_);
  ASSERT_TRUE(d.Create());
  for (int id : {IDC_DT_USE_ENTRANCE, IDC_DT_USE_EXIT}) {
    d.ControlById<TCheckBox>(id)->SetCheck(BF_UNCHECKED);
    d.EvCommand(id);
  }
  for (int id : {IDC_DT_GAP, IDC_DT_K1, IDC_DT_K2, IDC_DT_ENTRANCE_CURVATURE, IDC_DT_ENTRANCE_ANGLE,
                 IDC_DT_EXIT_CURVATURE, IDC_DT_EXIT_ANGLE})
    EXPECT_FALSE(d.ControlById<TEdit>(id)->IsWindowEnabled()) << id;
  EXPECT_TRUE(d.ControlById<TEdit>(IDC_DT_N)->IsWindowEnabled());
  d.ControlById<TCheckBox>(IDC_DT_USE_EXIT)->SetCheck(BF_CHECKED);
  d.EvCommand(IDC_DT_USE_EXIT);
  EXPECT_TRUE(d.ControlById<TEdit>(IDC_DT_K1)->IsWindowEnabled());
  EXPECT_FALSE(d.ControlById<TEdit>(IDC_DT_ENTRANCE_ANGLE)->IsWindowEnabled());
  EXPECT_TRUE(d.ControlById<TEdit>(IDC_DT_EXIT_ANGLE)->IsWindowEnabled());
}

TEST_F(TransportDialogsTest, CardLineAndOkAfterACalculation) {
  dipole_->SetRadius(3.0);
  dipole_->SetAngle(-45.0);
  dipole_->SetBrho(3.6);  // 1.2 T
  TDipoleTransportDlg d(nullptr, *dipole_);
  ASSERT_TRUE(d.Create());
  EXPECT_EQ(Label(d, IDC_DT_CARD), "4.0  2.356   -12...");
  EXPECT_EQ(Label(d, IDC_DT_K1), "0.7");
  EXPECT_FALSE(d.ControlById<TButton>(win::IDOK)->IsWindowEnabled());
  d.ControlById<TEdit>(IDC_DT_N)->SetText("0.5");
  d.EvCommand(IDC_DT_CALCULATE);
  EXPECT_TRUE(d.ControlById<TButton>(win::IDOK)->IsWindowEnabled());
  ASSERT_NE(texts_.Last(), nullptr);
  EXPECT_EQ(texts_.Last()->caption, "Dipole Transport Calculations : D1");
  EXPECT_DOUBLE_EQ(dipole_->GetFieldIndex(), 0.5);
}

TEST_F(TransportDialogsTest, CancelRestoresValuesAndMatrices) {
  dipole_->ComputeDipoleMatrix(1);
  const double before = dipole_->OwnMatrix()[0][0];
  TDipoleTransportDlg d(nullptr, *dipole_);
  ASSERT_TRUE(d.Create());
  d.ControlById<TEdit>(IDC_DT_N)->SetText("0.5");
  d.ControlById<TEdit>(IDC_DT_ENTRANCE_ANGLE)->SetText("20");
  d.EvCommand(IDC_DT_CALCULATE);
  EXPECT_NE(dipole_->OwnMatrix()[0][0], before);
  d.EvCommand(win::IDCANCEL);
  EXPECT_DOUBLE_EQ(dipole_->GetFieldIndex(), 0.0);
  EXPECT_DOUBLE_EQ(dipole_->Entrance().angle, 0.0);
  EXPECT_DOUBLE_EQ(dipole_->OwnMatrix()[0][0], before);
}

TEST_F(TransportDialogsTest, OkOnALinkedBlockAsksBeforeBreakingTheLink) {
  dipole_->SetCosyFile("map.txt");
  TDipoleTransportDlg d(nullptr, *dipole_);
  ASSERT_TRUE(d.Create());
  d.EvCommand(IDC_DT_CALCULATE);
  messages_.Answer(win::IDNO);
  d.EvCommand(win::IDOK);
  EXPECT_TRUE(dipole_->GetCosyFile().has_value());
  EXPECT_EQ(messages_.Messages().back().caption, "Kill link and continue?");
  messages_.Answer(win::IDYES);
  d.EvCommand(win::IDOK);
  EXPECT_FALSE(dipole_->GetCosyFile().has_value());
}

TEST_F(TransportDialogsTest, IdealMagnetDefaultsAndAWrongAngle) {
  TIdealMagnetDlg d(nullptr);
  ASSERT_TRUE(d.Create());
  EXPECT_EQ(Label(d, IDC_IM_RADIUS), "3.002");
  EXPECT_TRUE(d.ControlById<TButton>(IDC_IM_CALCULATE)->IsWindowEnabled());
  d.ControlById<TEdit>(IDC_IM_ANGLE)->SetText("0");
  EXPECT_EQ(Label(d, IDC_IM_RADIUS), "wrong Angle");
  EXPECT_EQ(Label(d, IDC_IM_K2), "wrong Angle");
  EXPECT_FALSE(d.ControlById<TButton>(IDC_IM_CALCULATE)->IsWindowEnabled());
}

// Enter calculates, with no OK button beside "Calculate Optical matrix", and the dialog stays
// open; the formulas of the chosen kind stand beside the kinds.
TEST_F(TransportDialogsTest, IdealMagnetEnterCalculatesWithoutAnOkButton) {
  TIdealMagnetDlg d(nullptr);
  ASSERT_TRUE(d.Create());
  d.Show();
  EXPECT_FALSE(d.GetControl(win::IDOK)->IsWindowVisible());
  EXPECT_TRUE(d.ControlById<TStatic>(IDC_IM_BEND_FORMULA)->IsWindowVisible());
  EXPECT_FALSE(d.ControlById<TStatic>(IDC_IM_QUAD_FORMULA)->IsWindowVisible());
  QTest::keyClick(d.GetWidget(), Qt::Key_Return);
  ASSERT_NE(texts_.Last(), nullptr) << "the listing of the calculation";
  EXPECT_EQ(texts_.Last()->lines[1], "Bending magnet");
  EXPECT_TRUE(d.IsWindowVisible());
}

TEST_F(TransportDialogsTest, IdealQuadrupoleListsItsIndex) {
  TIdealMagnetDlg d(nullptr);
  ASSERT_TRUE(d.Create());
  d.ControlById<TEdit>(IDC_IM_N)->SetText("0.5");
  d.ControlById<TRadioButton>(IDC_IM_BENDING)->SetCheck(BF_UNCHECKED);
  d.ControlById<TRadioButton>(IDC_IM_BENDING + 1)->SetCheck(BF_CHECKED);
  d.EvCommand(IDC_IM_BENDING + 1);
  EXPECT_EQ(Label(d, IDC_IM_N), "0");
  EXPECT_EQ(Label(d, IDC_IM_BETA), "0");
  EXPECT_EQ(Label(d, IDC_IM_K2_SUBSCRIPT), "q");
  EXPECT_EQ(Label(d, IDC_IM_H), "wrong N");
  EXPECT_FALSE(d.ControlById<TStatic>(IDC_IM_K2Y)->IsWindowVisible());
  EXPECT_TRUE(d.ControlById<TButton>(IDC_IM_CALCULATE)->IsWindowEnabled());
  d.EvCommand(IDC_IM_CALCULATE);
  ASSERT_NE(texts_.Last(), nullptr);
  const auto& lines = texts_.Last()->lines;
  ASSERT_GT(lines.size(), 14u);
  EXPECT_EQ(lines[1], "Quadrupole");
  EXPECT_EQ(lines[12], "     h =  1.0000e-12");
  // kx2 = 10 B / (a Brho) = 10 x 10 / (10 x 3.336); n = -kx2 / h^2.
  EXPECT_EQ(lines[4], "     n = -2.9976e+24");
}

}  // namespace
