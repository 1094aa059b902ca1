/*
 * Checks a dialog that edits a linear relation between channels and physical values on its own
 * copy of the caller's Calibration. One direction, direct or inverse, is editable at a time, and
 * typing in it recomputes the other. The copy can also be set from two measured points, entered in
 * a second modal dialog. The caller's object changes only when CmOk runs, so the tests read Copy()
 * for the state in progress and the caller's object for the final result.
 */
#include "plot/dialogs/ChannelCalibrationDlg.h"

#include <gtest/gtest.h>

#include <QPushButton>

#include "platform/win/ScriptedMessageBox.h"
#include "tests/support/DialogTesting.h"

namespace {

TEST(ChannelCalibrationDlg, TypedDirectRelationDerivesTheInverse) {
  Calibration calibration("MeV");
  TChannelCalibrationDlg dialog(nullptr, calibration, "X");
  ASSERT_TRUE(dialog.Create());
  EXPECT_EQ(dialog.GetCaption(), "X calibration: Channels <-> Physical values)");
  EXPECT_TRUE(dialog.inverseSlope->IsReadOnly());
  Type(dialog.slope, "2");
  Type(dialog.offset, "10");
  // The inverse of y = 2x + 10 is x = 0.5y - 5: the slope is 1 / 2 and the offset is -10 / 2.
  EXPECT_EQ(dialog.inverseSlope->GetText(), "0.5");
  EXPECT_EQ(dialog.inverseOffset->GetText(), "-5");
  EXPECT_EQ(calibration.GetSlope(), 1) << "the caller's object waits for OK";
  dialog.CmOk();
  EXPECT_EQ(calibration.GetSlope(), 2);
  EXPECT_EQ(calibration.GetInverseOffset(), -5);
}

TEST(ChannelCalibrationDlg, InverseModeAndZeroSlope) {
  Calibration calibration;
  TChannelCalibrationDlg dialog(nullptr, calibration, "Y");
  ASSERT_TRUE(dialog.Create());
  Click(dialog.inverse);
  EXPECT_TRUE(dialog.slope->IsReadOnly());
  EXPECT_FALSE(dialog.name->IsReadOnly());
  Type(dialog.inverseSlope, "0");
  // A typed zero slope is replaced by the smallest allowed one, because the direct slope is its
  // reciprocal and has to stay finite. It shows as 1e+20.
  EXPECT_EQ(dialog.Copy().GetInverseSlope(), Calibration::kSmallestSlope);
  EXPECT_EQ(dialog.slope->GetText(), "1e+20");
  Type(dialog.name, "Energy");
  EXPECT_EQ(dialog.nameText->GetText(), "Energy");
  EXPECT_FALSE(dialog.Copy().IsDirect());
}

TEST(ChannelCalibrationDlg, SetupFillsTheEditsWithoutRecomputing) {
  Calibration calibration("ns");
  calibration.SetInverseCoefficients(4, 8);  // direct: 0.25, -2
  TChannelCalibrationDlg dialog(nullptr, calibration, "TOF");
  ASSERT_TRUE(dialog.Create());
  EXPECT_EQ(dialog.inverse->GetCheck(), BF_CHECKED);
  EXPECT_EQ(dialog.slope->GetText(), "0.25");
  EXPECT_EQ(dialog.offset->GetText(), "-2");
  EXPECT_EQ(dialog.name->GetText(), "ns");
  EXPECT_FALSE(dialog.Copy().IsDirect()) << "filling the direct edits set no direct relation";
}

// Runs the points dialog from the calibration dialog: types the first point's value and
// channel, then the second's, presses "Calibrate", and closes a dialog that stays open.
void CalibrateFromPoints(TChannelCalibrationDlg& dialog, const char* p1, const char* c1, const char* p2,
                         const char* c2) {
  // The filling relies on findChildren returning the four edits in the order value, channel,
  // value, channel. The count is asserted first because the loop below indexes all four.
  OnNextModal([=](QDialog& points) {
    const QList<QLineEdit*> edits = points.findChildren<QLineEdit*>();
    ASSERT_EQ(edits.size(), 4);
    const char* texts[] = {p1, c1, p2, c2};
    for (int i = 0; i < 4; ++i) edits[i]->setText(texts[i]);
    for (QPushButton* button : points.findChildren<QPushButton*>())
      if (button->text() == "Calibrate") button->click();
    // Refused points leave the dialog open, and the modal call would then never return. Accepted
    // points have already closed it, and this is skipped.
    if (points.isVisible()) points.reject();
  });
  dialog.CmInputPoints();
}

TEST(ChannelCalibrationDlg, TwoPointsGiveTheDirectRelationAndCancelKeepsTheCaller) {
  Calibration calibration;
  calibration.SetInverseCoefficients(2, 0);
  {
    TChannelCalibrationDlg dialog(nullptr, calibration, "E");
    ASSERT_TRUE(dialog.Create());
    CalibrateFromPoints(dialog, "1.5", "100", "4.5", "300");
    // The slope is (4.5 - 1.5) / (300 - 100) = 0.015 and the offset is 1.5 - 0.015 * 100 = 0. The
    // calibration started in inverse mode, so the points also switch the copy to direct.
    EXPECT_DOUBLE_EQ(dialog.Copy().GetSlope(), 0.015);
    EXPECT_NEAR(dialog.Copy().GetOffset(), 0.0, 1e-12);
    EXPECT_TRUE(dialog.Copy().IsDirect());
    EXPECT_EQ(dialog.slope->GetText(), "0.015");
    dialog.CmCancel();
  }
  EXPECT_EQ(calibration.GetInverseSlope(), 2);
}

TEST(ChannelCalibrationDlg, EqualPointsAreRefused) {
  win::ScriptedMessageBox boxes;
  Calibration calibration;
  TChannelCalibrationDlg dialog(nullptr, calibration, "E");
  ASSERT_TRUE(dialog.Create());
  // Different values at the same channel have no finite slope: 3 would be divided by 100 - 100.
  // The dialog reports an error and the copy keeps its slope of 1.
  CalibrateFromPoints(dialog, "1.5", "100", "4.5", "100");
  ASSERT_EQ(boxes.Messages().size(), 1u);
  EXPECT_EQ(boxes.Messages()[0].text, "Error!");
  EXPECT_EQ(boxes.Messages()[0].caption, "Check cells!");
  EXPECT_EQ(dialog.Copy().GetSlope(), 1);
}

TEST(ChannelCalibrationDlg, DialogAndStaticsAreDrawnOnTheLightBlueBrush) {
  Calibration calibration;
  TChannelCalibrationDlg dialog(nullptr, calibration, "E");
  const auto background = dialog.EvCtlColor(nullptr, CTLCOLOR_DLG);
  ASSERT_TRUE(background && background->background);
  EXPECT_EQ(*background->background, TColor(200, 200, 255));
  const auto statics = dialog.EvCtlColor(dialog.nameText, CTLCOLOR_STATIC);
  ASSERT_TRUE(statics && statics->text);
  EXPECT_EQ(*statics->text, TColor(100, 0, 0));
  // An empty answer means that the dialog sets no colours of its own for edit controls.
  EXPECT_FALSE(dialog.EvCtlColor(dialog.slope, CTLCOLOR_EDIT));
}

}  // namespace
