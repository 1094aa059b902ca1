// The descriptions of the plots of the wedge-profile dialogs.
#include <gtest/gtest.h>

#include "separator/CurvedProfile.h"
#include "transport/wedge/ProfilePlots.h"

namespace {

using Frame = std::array<int, 4>;

TEST(AngleScanPlot, FourPanesWithTheirRangesTitlesAndMarks) {
  AngleScanCurves curves;
  curves.Rebuild(4, -10.0, 10.0);
  const double sigmaX[] = {5, 3, 1, 3, 5};
  const double disp[] = {-4, -777, 2, 6, 8};
  const double sigmaE[] = {2, 1, 2, 3, 4};
  const double ratio[] = {1, 2, 3, 4, 5};
  for (int i = 0; i <= 4; ++i) {
    curves.sigmaX->SetBinValue(i, sigmaX[i]);
    curves.reducedDispersion->SetBinValue(i, disp[i]);
    curves.sigmaE->SetBinValue(i, sigmaE[i]);
    curves.xOverP->SetBinValue(i, ratio[i]);
  }
  AngleScanPlotInputs in;
  in.wedgeName = "Wedge";
  in.settingBlockName = "D2";
  in.plane = 1;
  in.achromaticFound = true;
  in.achromatic = 0.5;
  in.summary = {"line 0", "line 1"};
  const PlotDescription p = DescribeAngleScanPlot(curves, in);
  EXPECT_EQ(p.title, "Wedge calculations for D2");
  EXPECT_EQ(p.header, (std::array<std::string, 3>{"line 0", "line 1", "Vertical direction"}));
  ASSERT_EQ(p.panes.size(), 4u);
  const Frame frames[] = {{0, 1000, 500, 500}, {0, 500, 500, 0}, {500, 1000, 1000, 500}, {500, 500, 1000, 0}};
  const char* yTitles[] = {"StDev(Y) [mm]", "Red.Dispersion [mm/%]", "StDev(E) [MeV/u]", "|X/P| [mm/(MeV/c)]"};
  for (std::size_t k = 0; k < 4; ++k) {
    EXPECT_EQ(p.panes[k].frame, frames[k]) << k;
    EXPECT_EQ(p.panes[k].yTitle, yTitles[k]);
    EXPECT_EQ(p.panes[k].xTitle, "Wedge Angle [mrad]");
    EXPECT_DOUBLE_EQ(p.panes[k].xLow, -11.0);
    EXPECT_DOUBLE_EQ(p.panes[k].xHigh, 11.0);
  }
  EXPECT_DOUBLE_EQ(p.panes[0].yHigh, 5.5);
  // Reduced dispersion: -777 is no value; 5 % of the span on both sides.
  EXPECT_EQ(p.panes[1].curves[0].x.size(), 4u);
  EXPECT_DOUBLE_EQ(p.panes[1].yLow, -4.0 - 0.6);
  EXPECT_DOUBLE_EQ(p.panes[1].yHigh, 8.0 + 0.05 * 12.6);
  EXPECT_DOUBLE_EQ(p.panes[3].yLow, 0.9);
  EXPECT_DOUBLE_EQ(p.panes[3].yHigh, 5.5);
  // Marks: the achromatic angle on the first two panes; no monochromatic angle was found.
  ASSERT_EQ(p.panes[0].xMarks.size(), 1u);
  EXPECT_DOUBLE_EQ(p.panes[0].xMarks[0].centre, 0.5);
  EXPECT_EQ(p.panes[1].xMarks.size(), 1u);
  EXPECT_TRUE(p.panes[2].xMarks.empty());
  EXPECT_EQ(p.panes[1].yMarks.size(), 1u);
}

ProfileDescription Description() {
  ProfileDescription d;
  d.wedgeName = "Wedge";
  d.fragmentName = "42S";
  d.thicknessText = "Al (1000 micron)";
  d.modeName = "User-defined";
  d.settingBlockName = "NULL";
  d.energyBefore = 100.0;
  d.dispersion = 20.0;
  d.angle = 2.0;
  return d;
}

TEST(CurvedProfilePlot, ThicknessAndHeightOverTheProfileAndTheSlits) {
  CurvedProfile profile;
  profile.Create(16, 150.0, 300.0, true);
  for (int i = 0; i <= 16; ++i) profile.GetThicknessDistribution()->SetBinValue(i, 700.0 + 40.0 * i);
  const ProfileWindow window{150.0, 300.0, -200.0, 100.0};
  const PlotDescription p = DescribeCurvedProfilePlot(profile, 700.0, 30.0, window, Description());
  EXPECT_EQ(p.title, "Curved Profile Degrader");
  EXPECT_EQ(p.header[0], "Block: Wedge     Settings: 42S     Energy: 100.00 MeV/u");
  EXPECT_EQ(p.header[1], "Degrader: Al (1000 micron)      Dispersion: 20.00 mm/%");
  EXPECT_EQ(p.header[2], "Mode: User-defined    for Block: NULL    Wedge angle = 2.000 mrad");
  ASSERT_EQ(p.panes.size(), 2u);
  EXPECT_DOUBLE_EQ(p.panes[0].xLow, -220.0);  // the slit reaches beyond the profile
  EXPECT_DOUBLE_EQ(p.panes[0].xHigh, 150.0);
  EXPECT_DOUBLE_EQ(p.panes[0].yLow, 0.999 * 700.0);
  EXPECT_DOUBLE_EQ(p.panes[0].yHigh, 1340.0);
  EXPECT_EQ(p.panes[0].yTitle, "Ez - Degrader thickness [micron]");
  EXPECT_EQ(p.panes[1].curves[0].name, "H");
  EXPECT_DOUBLE_EQ(p.panes[1].yHigh, 30.0);
  EXPECT_DOUBLE_EQ(p.panes[1].xMarks[0].centre, -50.0);
  EXPECT_DOUBLE_EQ(p.panes[1].xMarks[0].halfWidth, 150.0);
  // Without a foil only the thickness.
  EXPECT_EQ(DescribeCurvedProfilePlot(profile, -5.0, -777.0, window, Description()).panes.size(), 1u);
}

TEST(CustomShapePlot, FivePanesAndTheSkippedStatisticsInTheHeader) {
  CustomShape shape;
  shape.Create(8, 150.0, 300.0, true);
  CustomShapeCurves c;
  for (auto* d : {&c.positionMean, &c.positionPeak, &c.positionSigma, &c.energyMean, &c.energyPeak, &c.energySigma,
                  &c.thickness, &c.thicknessSlope, &c.angle})
    *d = std::make_unique<distribution>(-150.0, 150.0, 8);
  CustomShapePlotInputs in;
  in.description = Description();
  in.statisticsSkipped = true;
  in.angleAtCentre = 1.5;
  const PlotDescription p = DescribeCustomShapePlot(shape, c, in);
  EXPECT_EQ(p.title, "Custom Shape Degrader");
  ASSERT_EQ(p.panes.size(), 5u);
  EXPECT_EQ(p.panes[3].frame, (Frame{500, 500, 750, 0}));
  EXPECT_EQ(p.panes[4].frame, (Frame{750, 500, 1000, 0}));
  EXPECT_EQ(p.panes[0].yTitle, "Position @ FP (mm)");
  EXPECT_EQ(p.panes[0].curves.size(), 3u);
  EXPECT_EQ(p.panes[0].curves[1].name, "Max");
  EXPECT_EQ(p.panes[3].yMarks[0].centre, 1.5);
  EXPECT_EQ(p.header[2].rfind("*** Energy/position calculations have been skipped !!! ***", 0), 0u);
  EXPECT_NE(p.header[2].find("Wedge angle (at X=0)= 1.500 mrad"), std::string::npos);
}

}  // namespace
