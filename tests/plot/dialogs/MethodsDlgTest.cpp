// The drawing-method dialog.

#include "plot/dialogs/MethodsDlg.h"

#include <gtest/gtest.h>

#include <QComboBox>

#include "plot/pane/PlotPane.h"
#include "tests/support/DialogPictures.h"
#include "tests/support/DialogTesting.h"

namespace {

// Two panes with two curves each. The pane number ends each curve name, so "second0" and "second1"
// tell which pane filled the list. The members below are the caller's variables, which the dialog
// gets by address.
class MethodsDlgTest : public ::testing::Test {
 protected:
  MethodsDlgTest() {
    for (int p = 0; p < 2; ++p) {
      panes_.push_back(std::make_unique<TMyPlot>(nullptr));
      for (const std::string& name : {std::string(60, 'n'), std::string("second")}) {
        PaneCurve& curve = panes_.back()->curves.emplace_back();
        curve.name = name + std::to_string(p);
      }
    }
  }
  TMethodsDlg Dialog() {
    return TMethodsDlg(nullptr, &method_, &symbols_, &errors_, &slits_, &grids_, &thickness_,
                       nullptr, panes_);
  }
  std::vector<std::unique_ptr<TMyPlot>> panes_;
  int method_ = 3, thickness_ = 2;
  bool symbols_ = false, errors_ = true, slits_ = true, grids_ = false;
};

TEST_F(MethodsDlgTest, LongCurveNamesAreListedCutAndPanesChangeTheList) {
  TMethodsDlg dialog(nullptr, &method_, &symbols_, &errors_, &slits_, &grids_, &thickness_, nullptr, panes_);
  ASSERT_TRUE(dialog.Create());
  ASSERT_EQ(dialog.curveList->GetCount(), 2);
  // The full name has 61 characters, 60 letters and the pane number, and the list shows the first
  // 48.
  EXPECT_EQ(dialog.curveList->GetText(), std::string(48, 'n'));
  EXPECT_EQ(dialog.thicknessList->GetText(), "2");
  EXPECT_EQ(dialog.ControlById<TRadioButton>(IDC_METHOD_FIRST + 3)->GetCheck(), BF_CHECKED);
  // In Qt, setCurrentIndex does not emit activated, which stands for a choice by the user. The
  // test emits it by hand so that the dialog reacts.
  dialog.paneList->Combo()->setCurrentIndex(1);
  dialog.paneList->Combo()->activated(1);
  EXPECT_EQ(dialog.currentPane, 1);
  dialog.curveList->Combo()->setCurrentIndex(1);
  dialog.curveList->Combo()->activated(1);
  EXPECT_EQ(dialog.curveList->GetText(), "second1");
}

TEST_F(MethodsDlgTest, HidingACurveStaysAfterQuitButTheSwitchesDoNot) {
  TMethodsDlg dialog(nullptr, &method_, &symbols_, &errors_, &slits_, &grids_, &thickness_, nullptr, panes_);
  EXPECT_EQ(RunModal(dialog, [&] {
              // This box changes the pane's curve at once, so cancelling does not bring it back.
              // The symbol switch and the method reach the caller's variables only through OK.
              Click(dialog.showCurveBox);
              Click(dialog.symbolsBox);
              Click(dialog.ControlById<TRadioButton>(IDC_METHOD_FIRST + 4));
              dialog.CmCancel();
            }),
            win::IDCANCEL);
  EXPECT_FALSE(panes_[0]->curves[0].shown);
  EXPECT_FALSE(symbols_);
  EXPECT_EQ(method_, 3);
}

TEST_F(MethodsDlgTest, OkGivesBackTheSixValues) {
  TMethodsDlg dialog(nullptr, &method_, &symbols_, &errors_, &slits_, &grids_, &thickness_, nullptr, panes_);
  ASSERT_TRUE(dialog.Create());
  Click(dialog.ControlById<TRadioButton>(IDC_METHOD_FIRST));
  Click(dialog.errorsBox);
  Click(dialog.gridsBox);
  // Item 6 stands for thickness 7, as the list starts at 1. The slits box is left alone and must
  // come back true.
  dialog.thicknessList->Combo()->setCurrentIndex(6);
  dialog.thicknessList->Combo()->activated(6);
  dialog.CmOk();
  EXPECT_EQ(method_, 0);
  EXPECT_FALSE(errors_);
  EXPECT_TRUE(grids_);
  EXPECT_TRUE(slits_);
  EXPECT_EQ(thickness_, 7);
}

TEST_F(MethodsDlgTest, Picture) {
  TMethodsDlg dialog(nullptr, &method_, &symbols_, &errors_, &slits_, &grids_, &thickness_, nullptr, panes_);
  DialogPicture(dialog, "methods");
}

}  // namespace
