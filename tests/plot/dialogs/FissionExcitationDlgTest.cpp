// The fission excitation-plot dialog.

#include "plot/dialogs/FissionExcitationDlg.h"

#include <gtest/gtest.h>

#include <QComboBox>

#include "tests/support/DialogPictures.h"
#include "tests/support/DialogTesting.h"

namespace {

// QComboBox emits activated only for a user's choice, so the signal is sent by hand after the
// index is set.
void Choose(TComboBox* list, int index) {
  list->Combo()->setCurrentIndex(index);
  list->Combo()->activated(index);
}

TEST(FissionExcitationDlg, IntermediateResultsFixOneIsotopeAndSurviveCancel) {
  int show = 0, count = 0;
  {
    T_NI_Dlg dialog(nullptr, &show, &count);
    // The checks run while the dialog is modal, so that Cancel ends a real modal run and its
    // return code can be tested.
    EXPECT_EQ(RunModal(dialog, [&] {
                EXPECT_FALSE(dialog.countList->IsWindowEnabled());
                Click(dialog.intermediateButton);
                EXPECT_FALSE(dialog.countList->IsWindowEnabled());
                EXPECT_FALSE(dialog.allIsotopesButton->IsWindowEnabled());
                EXPECT_FALSE(dialog.userNumberButton->IsWindowEnabled());
                EXPECT_EQ(dialog.countList->GetText(), "1");
                dialog.CmCancel();
              }),
              win::IDCANCEL);
  }
  // Clicks write straight into the caller's two variables, so Cancel does not take them back.
  // Intermediate results also force the count to 1.
  EXPECT_EQ(show, 1);
  EXPECT_EQ(count, 1);
  T_NI_Dlg again(nullptr, &show, &count);
  ASSERT_TRUE(again.Create());
  EXPECT_EQ(again.intermediateButton->GetCheck(), BF_CHECKED);
  // The reopened dialog works out its radio button from the count: 1 is not zero, so the user's
  // number is checked.
  EXPECT_EQ(again.userNumberButton->GetCheck(), BF_CHECKED);
}

TEST(FissionExcitationDlg, UsersNumberTakesTheListEntry) {
  int show = 0, count = 0;
  T_NI_Dlg dialog(nullptr, &show, &count);
  ASSERT_TRUE(dialog.Create());
  Click(dialog.userNumberButton);
  EXPECT_TRUE(dialog.countList->IsWindowEnabled());
  // The entry index is the count itself, with 0 standing for all isotopes, so entry 7 gives 7.
  Choose(dialog.countList, 7);
  dialog.CmOk();
  EXPECT_EQ(count, 7);
  EXPECT_EQ(show, 0);
}

TEST(FissionExcitationDlg, AllIsotopesGiveZeroAndDisableTheList) {
  int show = 0, count = 5;
  T_NI_Dlg dialog(nullptr, &show, &count);
  ASSERT_TRUE(dialog.Create());
  EXPECT_EQ(dialog.countList->GetText(), "5");
  Click(dialog.allIsotopesButton);
  // The zero arrives with the click, before OK; the earlier 5 is overwritten at once.
  EXPECT_EQ(count, 0);
  EXPECT_EQ(dialog.countList->GetText(), "All");
  EXPECT_FALSE(dialog.countList->IsWindowEnabled());
  dialog.CmOk();
  EXPECT_EQ(count, 0);
}

TEST(FissionExcitationDlg, Picture) {
  int show = 0, count = 0;
  T_NI_Dlg dialog(nullptr, &show, &count);
  DialogPicture(dialog, "fission-excitation");
}

}  // namespace
