// The steering of the beam onto the target at an angle, and its dialog.

#include <gtest/gtest.h>

#include <QDialog>
#include <QTest>
#include <QWidget>
#include <algorithm>

#include "platform/owl/Controls.h"
#include "separator/BlockFactory.h"
#include "separator/BlockOptic.h"
#include "separator/BlockTypes.h"
#include "tests/separator/LineTestSupport.h"
#include "tools/utilities/targetangle/TargetAngleDlg.h"
#include "tools/utilities/targetangle/TargetAngleSteering.h"

namespace {

// The line's own working point: 2.888 T m onto the target at 3.51 degrees, the values read off
// the magnets' fits (DP2 on its upper current fit).
TEST(TargetAngleSteering, WorkingPointOfTheLine) {
  const TargetAngleSteering s = SteerOntoTarget(2.888, 3.51);
  EXPECT_NEAR(s.angleDP2, 31.386, 5e-4);
  EXPECT_NEAR(s.fieldDP2, 15.107, 5e-4);
  EXPECT_NEAR(s.currentDP2, 818.5, 0.05);
  EXPECT_NEAR(s.angle22M, 4.896, 5e-4);
  EXPECT_NEAR(s.field22M, 9.512, 5e-4);
  EXPECT_NEAR(s.current22M, 298.07, 5e-3);
}

TEST(TargetAngleSteering, EdgesOfTheFits) {
  // 14.9 kG exactly is on the upper fit of DP2.
  const double brhoAt149 = 14.9 * 60 / (10 * 30.0);
  EXPECT_NEAR(SteerOntoTarget(brhoAt149, 0).currentDP2, 79.26568 * 14.9 * 14.9 - 2291.50675 * 14.9 + 17346.1061,
              1e-6);
  // No angle: the 22 (M) radius is huge, its field close to 0, and still finite.
  EXPECT_NEAR(SteerOntoTarget(2.888, 0).field22M, 0.0, 1e-3);
  // Beyond 0.452961 / 0.067 T m the radius of 22 (M) turns negative; shown as computed.
  EXPECT_LT(SteerOntoTarget(7.0, 3.0).field22M, 0.0);
}

class TargetAngleDialog : public FreshLine {};

TEST_F(TargetAngleDialog, StartsOnTheLinesFirstDipoleAndFollowsEachEdit) {
  EXPECT_EQ(FirstSectionBrhoBehindStripper(), 0.0) << "no dipole yet";
  auto* dipole = static_cast<BLOCK_Optic*>(CreateBlock(kBlockDipole, nullptr, nullptr));
  dipole->SetBrho(3.1234);
  T_AOL_DLG dialog(nullptr);
  ASSERT_TRUE(dialog.Create());
  auto* brho = dialog.ControlById<TEdit>(IDC_AOL_BRHO);
  EXPECT_EQ(brho->GetText(), "3.1234");
  brho->SetText("2.888");
  dialog.ControlById<TEdit>(IDC_AOL_ANGLE)->SetText("3.51");
  EXPECT_EQ(dialog.ControlById<TStatic>(IDC_AOL_ANGLE_DP2)->GetText(), "31.386");
  EXPECT_EQ(dialog.ControlById<TStatic>(IDC_AOL_CURRENT_DP2)->GetText(), "818.5");
  EXPECT_EQ(dialog.ControlById<TStatic>(IDC_AOL_CURRENT_22M)->GetText(), "298.07");
  brho->SetText("not a number");
  EXPECT_EQ(dialog.ControlById<TStatic>(IDC_AOL_FIELD_DP2)->GetText(), "0.000") << "unreadable text reads as 0";
}

// Enter recomputes though no button shows it; the drawing of the line stands beside the fields.
TEST_F(TargetAngleDialog, EnterRecomputesAndNoButtonButQuitShows) {
  T_AOL_DLG dialog(nullptr);
  ASSERT_TRUE(dialog.CreateModeless());
  EXPECT_FALSE(dialog.GetControl(win::IDOK)->GetWidget()->isVisible());
  EXPECT_TRUE(dialog.GetControl(win::IDCANCEL)->GetWidget()->isVisible());
  auto* angle = dialog.ControlById<TStatic>(IDC_AOL_ANGLE_DP2);
  angle->SetText("");
  QTest::keyClick(dialog.Dialog(), Qt::Key_Return);
  EXPECT_EQ(angle->GetText(), "30.000");
  EXPECT_TRUE(dialog.Dialog()->isVisible()) << "Enter does not close the tool";
  const std::vector<TWindow*> children = dialog.Children();
  EXPECT_TRUE(std::any_of(children.begin(), children.end(), [](TWindow* child) {
    const auto* picture = dynamic_cast<TStatic*>(child);
    return picture && picture->GetPicture() == kTargetAnglePicture;
  }));
  dialog.CmCancel();
}

}  // namespace
