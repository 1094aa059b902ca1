#pragma once
// Descriptions of the plots of the wedge-profile dialogs: the angle scan, the curved profile
// and the custom shape. A description holds everything a plot window draws (title, header
// lines, panes with frames, ranges, axis titles, curves with their names, marks); the plot
// windows take it as it is. Points of -777 are not drawn and are left out of the curves.

#include <array>
#include <string>
#include <vector>

#include "transport/wedge/CustomShapeComputation.h"
#include "transport/wedge/ProfileDesign.h"
#include "transport/wedge/WedgeAngleScan.h"

class CurvedProfileBase;

struct PlotCurve {
  std::string name;
  std::vector<double> x;
  std::vector<double> y;
};

// Two marks at centre - halfWidth and centre + halfWidth (one when the half-width is 0).
struct PlotMark {
  double centre = 0.0;
  double halfWidth = 0.0;
};

struct PlotPane {
  std::array<int, 4> frame{};  // left, top, right, bottom in thousandths of the window
  double xLow = 0.0, xHigh = 1.0;
  double yLow = 0.0, yHigh = 1.0;
  std::string xTitle;
  std::string yTitle;
  std::string subtitle;
  std::vector<PlotCurve> curves;
  std::vector<PlotMark> xMarks;  // vertical
  std::vector<PlotMark> yMarks;  // horizontal
};

struct PlotDescription {
  std::string title;
  std::array<std::string, 3> header;
  std::vector<PlotPane> panes;
  bool maximised = true;
};

// The four scan curves against the angle; marks at the angles found. summary: the two lines of
// the settings summary that head the plot.
struct AngleScanPlotInputs {
  std::string wedgeName;
  std::string settingBlockName;
  int plane = 0;
  bool achromaticFound = false;
  double achromatic = 0.0;
  bool monochromaticFound = false;
  double monochromatic = 0.0;
  std::array<std::string, 2> summary;
};
PlotDescription DescribeAngleScanPlot(const AngleScanCurves& curves, const AngleScanPlotInputs& inputs);

// The slit window at the wedge and the profile's extent, as both profile plots show them.
struct ProfileWindow {
  double X0 = 150.0;  // [mm]
  double L = 300.0;
  double slitLow = -1000.0;  // -1000 / +1000: open
  double slitHigh = 1000.0;
};

// Thickness and, when the foil was built (e0 > 0), height of a curved profile.
PlotDescription DescribeCurvedProfilePlot(const CurvedProfileBase& profile, double e0, double h,
                                          const ProfileWindow& window, const ProfileDescription& description);

// The fragment's position and energy at the setting block, thickness, angle and height of a
// custom shape with the result curves of its computation.
struct CustomShapePlotInputs {
  ProfileWindow window;
  ProfileDescription description;
  bool statisticsSkipped = false;
  double referencePosition = 0.0;
  double referenceEnergy = 0.0;
  double angleAtCentre = 0.0;
};
PlotDescription DescribeCustomShapePlot(const CurvedProfileBase& shape, const CustomShapeCurves& curves,
                                        const CustomShapePlotInputs& inputs);
