// The pane choice and the axis-range dialogs.

#include "plot/dialogs/ChoicePlotDlg.h"

#include <gtest/gtest.h>

#include <cmath>

#include "plot/pane/PlotPane.h"
#include "tests/support/DialogPictures.h"
#include "tests/support/DialogTesting.h"

namespace {

// Pane i gets an x range from 0 to 10 * (i + 1), so the panes can be told apart by their upper x
// limit: 10, 20, 30 and so on. The y range is 1 to 1000 in each.
PaneList Panes(int count) {
  PaneList panes;
  for (int i = 0; i < count; ++i) {
    panes.push_back(std::make_unique<TMyPlot>(nullptr));
    panes.back()->SetFrameAndRanges(0, 1000, 1000, 0, 2, 0, 10 * (i + 1), 1, 1000, false, false, false);
  }
  return panes;
}

TButton* Button(const TChoicePlotDlg& d, int id) { return d.ControlById<TButton>(id); }

TEST(ChoicePlotDlg, FivePanesShowOneToFiveDownTheColumns) {
  const PaneList panes = Panes(5);
  int result = -1;
  TChoicePlotDlg dialog(nullptr, panes, &result);
  ASSERT_TRUE(dialog.Create());
  dialog.Show();
  // 1 3 5 over 2 4 6.
  const int top[] = {IDC_PANE_BUTTON_FIRST, IDC_PANE_BUTTON_FIRST + 1, IDC_PANE_BUTTON_FIRST + 2};
  // Control ids run along the rows while the labels run down the columns, so the second id carries
  // "3" and the fourth carries "2". The sixth button keeps its label but is hidden, as there is no
  // sixth pane.
  const int bottom[] = {IDC_PANE_BUTTON_FIRST + 3, IDC_PANE_BUTTON_FIRST + 4, IDC_PANE_BUTTON_FIRST + 5};
  EXPECT_EQ(Button(dialog, top[0])->GetText(), "1");
  EXPECT_EQ(Button(dialog, top[1])->GetText(), "3");
  EXPECT_EQ(Button(dialog, top[2])->GetText(), "5");
  EXPECT_EQ(Button(dialog, bottom[0])->GetText(), "2");
  EXPECT_EQ(Button(dialog, bottom[1])->GetText(), "4");
  EXPECT_EQ(Button(dialog, bottom[2])->GetText(), "6");
  for (int id : top) EXPECT_TRUE(Button(dialog, id)->IsWindowVisible());
  EXPECT_TRUE(Button(dialog, bottom[1])->IsWindowVisible());
  EXPECT_FALSE(Button(dialog, bottom[2])->IsWindowVisible());
  EXPECT_EQ(dialog.paneList->GetCount(), 5);
  Click(Button(dialog, top[1]));
  // The result is the pane's index from 0, so the button labelled 3 returns 2.
  EXPECT_EQ(result, 2);
}

TEST(ChoicePlotDlg, HiddenPaneHidesItsButtonButStaysInTheList) {
  PaneList panes = Panes(3);
  panes[1]->SetVisible(false);
  int result = -1;
  TChoicePlotDlg dialog(nullptr, panes, &result);
  ASSERT_TRUE(dialog.Create());
  dialog.Show();
  // With three panes the button ids follow the pane order directly, so pane 1 belongs to the
  // second id.
  EXPECT_FALSE(Button(dialog, IDC_PANE_BUTTON_FIRST + 1)->IsWindowVisible());
  EXPECT_TRUE(Button(dialog, IDC_PANE_BUTTON_FIRST + 2)->IsWindowVisible());
  ASSERT_EQ(dialog.paneList->GetCount(), 3);
  // A hidden pane can still be chosen through the list, whose entries match the pane indices
  // because none is left out.
  dialog.paneList->SetSelIndex(1);
  dialog.CmOk();
  EXPECT_EQ(result, 1);
}

TEST(SetAxisDlg, LogarithmicAxisShowsItsValuesAndTypedYLimitsAreOrdered) {
  PaneList panes = Panes(2);
  // A logarithmic y axis showing 1 to 1000 (the scale adds a tenth of the decades on top).
  panes[0]->SetFrameAndRanges(0, 1000, 1000, 0, 2, 0, 5, 1, std::pow(10.0, 3 / 1.1), true, false, false);
  // The limit passed in has a logarithm of 3 / 1.1, about 2.727. Adding a tenth brings the scale's
  // top to 3, which is in decades, whereas the edit shows the value itself, 1000.
  ASSERT_NEAR(panes[0]->scale.Y2(), 3, 1e-12);
  TSetAxisDlg dialog(nullptr, panes);
  ASSERT_TRUE(dialog.Create());
  EXPECT_EQ(dialog.yMinEdit->GetText(), "1");
  EXPECT_EQ(dialog.yMaxEdit->GetText(), "1000");
  EXPECT_EQ(dialog.xMaxEdit->GetText(), "5");
  // The second pane through its button, then new limits.
  dialog.ChooseByButton(IDC_PANE_BUTTON_FIRST + 1);
  EXPECT_EQ(dialog.currentPane, 1);
  EXPECT_EQ(dialog.paneList->GetSelIndex(), 1);
  EXPECT_EQ(dialog.xMaxEdit->GetText(), "20");
  // Both pairs are typed in reverse. The x limits are kept as typed, so the axis may run backwards
  // from 10 to 1, while the y limits are sorted to 1 and 10.
  Type(dialog.xMinEdit, "10");
  Type(dialog.xMaxEdit, "1");
  Type(dialog.yMinEdit, "10");
  Type(dialog.yMaxEdit, "1");
  dialog.CmOk();
  EXPECT_EQ(panes[1]->scale.X1(), 10);
  EXPECT_EQ(panes[1]->scale.X2(), 1);
  EXPECT_EQ(panes[1]->scale.Y1(), 1);
  EXPECT_EQ(panes[1]->scale.Y2(), 10);
  EXPECT_EQ(panes[1]->yScaleMode, 2);
  // OK applies the edits to the current pane only; pane 0 was shown first but keeps its range.
  EXPECT_EQ(panes[0]->scale.X2(), 5) << "the other pane stays";
}

TEST(SetAxisDlg, Picture) {
  const PaneList panes = Panes(4);
  TSetAxisDlg dialog(nullptr, panes);
  DialogPicture(dialog, "set-axis");
}

}  // namespace
