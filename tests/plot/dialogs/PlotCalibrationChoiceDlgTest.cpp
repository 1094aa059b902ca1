#include "plot/dialogs/PlotCalibrationChoiceDlg.h"

#include <gtest/gtest.h>

#include <QAbstractButton>

#include "plot/dialogs/PlotDialogServices.h"
#include "plot/pane/PlotPane.h"
#include "separator/Calibration.h"

namespace {

// A pane calibrated in x only; the editor stand-in sets a slope of 2 and answers as told.
class PlotCalibrationChoiceDlgTest : public ::testing::Test {
 protected:
  PlotCalibrationChoiceDlgTest() {
    pane_.SetAxisTitles("TOF [ns]", "dE [MeV]");
    pane_.SetXCalibration(&blockCalibration_);
    SetCalibrationEditor([this](TWindow*, Calibration& calibration, const std::string& title) {
      editedTitle_ = title;
      calibration.SetCoefficients(2, 0);
      return editorOk_;
    });
  }
  ~PlotCalibrationChoiceDlgTest() override { SetCalibrationEditor({}); }

  Calibration blockCalibration_{"ns"};
  TMyPlot pane_{nullptr};
  bool editorOk_ = true;
  std::string editedTitle_;
};

TEST_F(PlotCalibrationChoiceDlgTest, AxisWithoutCalibrationIsDisabledAndStaysAbsent) {
  TPlotCalibrationChoiceDlg dialog(nullptr, nullptr, pane_);
  ASSERT_TRUE(dialog.Create());
  EXPECT_TRUE(dialog.xButton->IsWindowEnabled());
  EXPECT_TRUE(dialog.xChannelsButton->IsWindowEnabled());
  EXPECT_FALSE(dialog.yButton->IsWindowEnabled());
  EXPECT_FALSE(dialog.yPhysicalButton->IsWindowEnabled());
  EXPECT_FALSE(dialog.yChannelsButton->IsWindowEnabled());
  EXPECT_EQ(dialog.xPhysicalButton->GetCheck(), BF_CHECKED);
  dialog.ApplyToPlot();
  EXPECT_EQ(pane_.yCalibration, nullptr);
}

TEST_F(PlotCalibrationChoiceDlgTest, CancelAfterAnEditLeavesThePaneCalibration) {
  {
    TPlotCalibrationChoiceDlg dialog(nullptr, nullptr, pane_);
    ASSERT_TRUE(dialog.Create());
    dialog.EditCalibration(false);
    EXPECT_EQ(editedTitle_, "TOF [ns]");
    EXPECT_EQ(dialog.XCopy()->GetSlope(), 2);
  }
  EXPECT_EQ(blockCalibration_.GetSlope(), 1);
}

TEST_F(PlotCalibrationChoiceDlgTest, CancelledEditorLeavesTheCopy) {
  editorOk_ = false;
  TPlotCalibrationChoiceDlg dialog(nullptr, nullptr, pane_);
  ASSERT_TRUE(dialog.Create());
  dialog.EditCalibration(false);
  EXPECT_EQ(dialog.XCopy()->GetSlope(), 1);
}

TEST_F(PlotCalibrationChoiceDlgTest, ApplyThenCancelKeepsTheAppliedChange) {
  {
    TPlotCalibrationChoiceDlg dialog(nullptr, nullptr, pane_);
    ASSERT_TRUE(dialog.Create());
    dialog.EditCalibration(false);
    dialog.xChannelsButton->Button()->click();
    EXPECT_FALSE(dialog.XPhysical());
    dialog.ApplyToPlot();
  }
  EXPECT_EQ(blockCalibration_.GetSlope(), 2);
  EXPECT_EQ(pane_.xCalibration, &blockCalibration_);
  EXPECT_FALSE(pane_.xPhysicalValues);
}

TEST(PlotDialogServices, CalibrationEditorStandInCancels) {
  Calibration calibration;
  EXPECT_FALSE(EditCalibration(nullptr, calibration, "x"));
  EXPECT_EQ(calibration.GetSlope(), 1);
}

}  // namespace
