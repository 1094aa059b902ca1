// The gamma detection dialog: live editing of the program's model, the geometry rows, the
// restore on every end but OK, and the efficiency plot.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <cmath>
#include <string>

#include "platform/owl/Pictures.h"
#include "plot/pane/PlotPane.h"
#include "plot/window/OpenPlotWindows.h"
#include "plot/window/PlotWindow.h"
#include "settings/MakeDefaultMask.h"
#include "tests/support/DialogPictures.h"
#include "tests/support/DialogTesting.h"
#include "tools/calculators/GammaDetectorModel.h"
#include "tools/calculators/GammaEfficiencyPlot.h"
#include "tools/calculators/dialogs/GammaDetectorDlg.h"
#include "tools/calculators/dialogs/GammaEfficiencyWindow.h"

namespace {

class GammaDetectorDialogTest : public testing::Test {
 protected:
  void SetUp() override {
    GammaDetectorModelInit(GammaDetector);
    ResetMakeDefaultMask();
    dialog_ = new TGammaDetector(nullptr);
    ASSERT_TRUE(dialog_->CreateModeless());
  }
  void TearDown() override {
    delete dialog_;
    CloseOpenPlotWindows();
    ResetMakeDefaultMask();
    GammaDetectorModelInit(GammaDetector);
  }
  TEdit* Edit(int id) { return dialog_->ControlById<TEdit>(id); }
  std::string Total() { return dialog_->ControlById<TStatic>(kGammaTotal)->GetText(); }

  TGammaDetector* dialog_ = nullptr;
};

TEST_F(GammaDetectorDialogTest, SwitchingTheComputedRowFillsItFromTheOthers) {
  EXPECT_TRUE(Edit(kGammaRowEdit + 2)->IsReadOnly());
  EXPECT_EQ(Edit(kGammaRowEdit + 2)->GetText(), "0.726");
  EXPECT_FALSE(dialog_->GetControl(kGammaRadio)->GetWidget()->isEnabled());  // [A] is off
  Click(dialog_->GetControl(kGammaUseGeometry));
  Click(dialog_->GetControl(kGammaRadio));
  EXPECT_TRUE(Edit(kGammaRowEdit)->IsReadOnly());
  EXPECT_FALSE(Edit(kGammaRowEdit + 2)->IsReadOnly());
  Type(Edit(kGammaRowEdit + 2), "2");
  // The face that is seen under 2 % of 4 pi from 20.4 cm: theta = acos(1 - 0.04).
  const double radius = 20.4 * std::tan(std::acos(1 - 0.04));
  EXPECT_NEAR(std::stod(Edit(kGammaRowEdit)->GetText()), M_PI * radius * radius, 1e-3);
  EXPECT_NEAR(GammaDetector.area, M_PI * radius * radius, 1e-6);
  // Above the half space: the text becomes "50".
  Type(Edit(kGammaRowEdit + 2), "70");
  EXPECT_EQ(Edit(kGammaRowEdit + 2)->GetText(), "50");
  EXPECT_EQ(GammaDetector.geom_eff, 50.0);
}

TEST_F(GammaDetectorDialogTest, FlagsAndThresholdSetTheTotal) {
  EXPECT_EQ(Total(), "0.939");
  Click(dialog_->GetControl(kGammaUseGeometry));
  EXPECT_EQ(GammaDetector.UseGeom, 1);
  Click(dialog_->GetControl(kGammaUseGeometry));
  for (int row = 0; row < 3; ++row) {
    EXPECT_FALSE(dialog_->GetControl(kGammaRadio + row)->GetWidget()->isEnabled());
    EXPECT_FALSE(dialog_->GetControl(kGammaRowEdit + row)->GetWidget()->isEnabled());
  }
  Type(Edit(kGammaThreshold), "1500");
  EXPECT_EQ(Total(), "0");
  Click(dialog_->GetControl(kGammaUseEnergy));
  EXPECT_EQ(Total(), "100");
}

TEST_F(GammaDetectorDialogTest, HelpIsAGlyphButton) {
  auto* help = dialog_->ControlById<TGlyphButton>(9);
  ASSERT_NE(help, nullptr);
  EXPECT_FALSE(PictureById(help->GetPicture()).isNull());
  EXPECT_FALSE(qobject_cast<QAbstractButton*>(help->GetWidget())->icon().isNull());
  DialogPicture(*dialog_, "GammaDetection");
}

TEST_F(GammaDetectorDialogTest, CancelRestoresTheModel) {
  const GammaDetectorModel before = GammaDetector;
  Click(dialog_->GetControl(kGammaRadio + 1));
  Type(Edit(kGammaCoefficient), "3");
  Type(Edit(kGammaGate), "7");
  Type(Edit(kGammaPerFragmentEdit), "0.5");
  EXPECT_EQ(GammaDetector.gate, 7.0);
  EXPECT_EQ(GammaDetector.coef0, 3.0);
  Click(dialog_->GetControl(win::IDCANCEL));
  EXPECT_EQ(GammaDetector.gate, before.gate);
  EXPECT_EQ(GammaDetector.coef0, before.coef0);
  EXPECT_EQ(GammaDetector.mode, before.mode);
  EXPECT_EQ(GammaDetector.GammaPerFragment, before.GammaPerFragment);
  EXPECT_FALSE(IsMakeDefaultBitSet(kMakeDefaultGammaDetector));
}

TEST_F(GammaDetectorDialogTest, OkKeepsTheEditsAndMarksTheDefault) {
  Type(Edit(kGammaGate), "7");
  Click(dialog_->GetControl(kGammaMakeDefault));
  Click(dialog_->GetControl(win::IDOK));
  EXPECT_EQ(GammaDetector.gate, 7.0);
  EXPECT_TRUE(IsMakeDefaultBitSet(kMakeDefaultGammaDetector));
}

TEST(GammaEfficiencyPlotTest, DefaultModelCurveRangeAndTexts) {
  GammaDetectorModel model;
  model.UseGeom = 1;
  const GammaEfficiencyPlot plot = BuildGammaEfficiencyPlot(model);
  ASSERT_EQ(plot.efficiency->GetLastIndex(), 500);
  EXPECT_EQ(plot.efficiency->GetBinX(0), 1.0);
  EXPECT_EQ(plot.efficiency->GetBinX(500), 4000.0);
  double smallest = 1e50, largest = 0;
  for (int i = 0; i <= 500; ++i) {
    const double x = plot.efficiency->GetBinX(i), y = plot.efficiency->GetValue(i);
    if (x < 100) {
      EXPECT_EQ(y, 0.0) << x;
    }
    if (y > 0) smallest = std::min(smallest, y), largest = std::max(largest, y);
  }
  EXPECT_DOUBLE_EQ(plot.yLow, 0.99 * smallest);  // the zero points stay out
  EXPECT_DOUBLE_EQ(plot.yHigh, 1.1 * largest);
  EXPECT_EQ(plot.header[0], "Efficiency : [A] Geometrical  x  [B] Energy");
  EXPECT_EQ(plot.header[1], "Geometrical efficiency: 0.73%     Threshold: 100.0 keV  ");
  EXPECT_EQ(plot.header[2], "Energy efficiency: a=1.39905; b=0.69523; c=-5.921199; d=1; e=0.269;");

  TGraph& window = OpenGammaEfficiencyWindow(model);
  EXPECT_EQ(window.GetCaption(), "Gamma detection efficiency");
  EXPECT_FALSE(window.busy) << "the gauge went with the calculation";
  ASSERT_EQ(window.panes.size(), 1u);
  const TMyPlot& pane = *window.panes[0];
  ASSERT_EQ(pane.curves.size(), 1u);
  EXPECT_EQ(pane.curves[0].name, "Total efficiency");
  EXPECT_EQ(pane.xTitle, "Energy [keV]");
  EXPECT_EQ(*window.GetHeaderText(2), plot.header[2]);
  CloseOpenPlotWindows();

  model.threshold = 5000;  // nothing positive: the default range
  const GammaEfficiencyPlot empty = BuildGammaEfficiencyPlot(model);
  EXPECT_EQ(empty.yLow, 0.01);
  EXPECT_EQ(empty.yHigh, 100.0);
}

}  // namespace
