// The radio-choice dialogs of the plot window.

#include "plot/dialogs/RadioChoiceDlgs.h"

#include <gtest/gtest.h>

#include "tests/support/DialogPictures.h"
#include "tests/support/DialogTesting.h"

namespace {

TEST(RadioChoiceDlgs, WithoutContourOnlyTheWindowProjectionsCanBeChosen) {
  int value = 0;
  TProjectionDlg dialog(nullptr, &value, false);
  ASSERT_TRUE(dialog.Create());
  EXPECT_TRUE(dialog.radios[0]->IsWindowEnabled());
  EXPECT_TRUE(dialog.radios[1]->IsWindowEnabled());
  EXPECT_FALSE(dialog.radios[2]->IsWindowEnabled());
  EXPECT_FALSE(dialog.radios[3]->IsWindowEnabled());
  Click(dialog.radios[1]);
  dialog.CmOk();
  EXPECT_EQ(value, 1);
}

TEST(RadioChoiceDlgs, ContourProjectionIsOneChoiceWithTheWindowOnes) {
  int value = 0;
  TProjectionDlg dialog(nullptr, &value, true);
  ASSERT_TRUE(dialog.Create());
  Click(dialog.radios[3]);
  EXPECT_EQ(dialog.radios[0]->GetCheck(), BF_UNCHECKED);
  dialog.CmOk();
  EXPECT_EQ(value, 3);
}

TEST(RadioChoiceDlgs, SigmaDialogShowsTheCountAndReturnsOneToFour) {
  int sigmas = 3;
  TSigmaDlg dialog(nullptr, &sigmas);
  // A notification before the set-up has selected the initial button changes nothing.
  dialog.EvCommand(IDC_SIGMA_FIRST);
  EXPECT_EQ(dialog.index, 2);
  ASSERT_TRUE(dialog.Create());
  EXPECT_EQ(dialog.radios[2]->GetCheck(), BF_CHECKED);
  EXPECT_EQ(dialog.radios[2]->GetText(), "3 sigmas");
  Click(dialog.radios[3]);
  dialog.CmOk();
  EXPECT_EQ(sigmas, 4);
}

TEST(RadioChoiceDlgs, QuitLeavesTheValue) {
  int column = 2;
  TGammaPlotDlg dialog(nullptr, &column);
  EXPECT_EQ(RunModal(dialog, [&] {
              Click(dialog.radios[0]);
              dialog.CmCancel();
            }),
            win::IDCANCEL);
  EXPECT_EQ(column, 2);
}

}  // namespace

namespace {

TEST(RadioChoiceDlgs, Pictures) {
  int value = 1;
  TProjectionDlg projection(nullptr, &value, true);
  DialogPicture(projection, "projection");
  TGammaPlotDlg gamma(nullptr, &value);
  DialogPicture(gamma, "gamma-plot");
}

}  // namespace
