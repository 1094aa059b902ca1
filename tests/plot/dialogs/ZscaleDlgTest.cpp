// The colour-scale dialogs.

#include "plot/dialogs/ZscaleDlg.h"

#include <gtest/gtest.h>

#include "tests/support/DialogPictures.h"
#include "tests/support/DialogTesting.h"

namespace {

struct StepCase {
  double step;
  const char* shown;
};

TEST(ZscaleDlg, StepListShowsTheLastStepNotAboveTheCurrentOne) {
  const StepCase cases[] = {{0.7, "0.5"}, {0.05, "0.1"}, {12, "10"}, {1.0 / 3, "0.333"}, {1, "1"}};
  for (const StepCase& c : cases) {
    double floor = 1, step = c.step;
    TZscaleDlg dialog(nullptr, &floor, &step);
    ASSERT_TRUE(dialog.Create());
    EXPECT_EQ(dialog.stepList->GetText(), c.shown) << c.step;
  }
}

TEST(ZscaleDlg, FloorShownWithOneDigitAndNonPositiveFloorsBecomeTheMinimum) {
  double floor = 3.7e-7, step = 0.7;
  {
    TZscaleDlg dialog(nullptr, &floor, &step);
    ASSERT_TRUE(dialog.Create());
    EXPECT_EQ(dialog.floorEdit->GetText(), "4e-07");
  }
  for (const char* typed : {"0", "-5", ""}) {
    TZscaleDlg dialog(nullptr, &floor, &step);
    ASSERT_TRUE(dialog.Create());
    Type(dialog.floorEdit, typed);
    dialog.CmOk();
    EXPECT_EQ(floor, kLogScaleFloorMin) << typed;
    EXPECT_EQ(step, 0.5);
  }
}

TEST(ZscaleLinDlg, ValuesShownTidyAndTakenAsTyped) {
  double minimum = 0.25, step = 2;
  TZscaleLinDlg dialog(nullptr, &minimum, &step);
  ASSERT_TRUE(dialog.Create());
  EXPECT_EQ(dialog.minimumEdit->GetText(), "0.25");
  EXPECT_EQ(dialog.stepEdit->GetText(), "2");
  Type(dialog.minimumEdit, "-3");
  Type(dialog.stepEdit, "-0.5");
  dialog.CmOk();
  EXPECT_EQ(minimum, -3);
  EXPECT_EQ(step, -0.5);
}

TEST(ZscaleLinDlg, CancelKeepsTheValues) {
  double minimum = 1, step = 2;
  TZscaleLinDlg dialog(nullptr, &minimum, &step);
  EXPECT_EQ(RunModal(dialog, [&] {
              Type(dialog.stepEdit, "0");
              dialog.CmCancel();
            }),
            win::IDCANCEL);
  EXPECT_EQ(step, 2);
}

}  // namespace

namespace {

TEST(ZscaleDlg, Picture) {
  double floor = 1e-3, step = 1;
  TZscaleDlg dialog(nullptr, &floor, &step);
  DialogPicture(dialog, "zscale-log");
}

}  // namespace
