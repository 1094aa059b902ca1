// The pane's data as tab-separated text, and the projection of its maps onto one axis.

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "plot/pane/CurveSampler.h"
#include "plot/pane/LegendMode29.h"
#include "plot/pane/PlotPane.h"
#include "settings/MechanismOptions.h"

namespace {

constexpr double kMissing = -777;

// The name a curve column is headed with: a name of one blank reads "Y".
const char* ColumnName(const PaneCurve& curve) {
  return curve.name == " " ? "Y" : curve.name.c_str();
}

bool HasPoints(const PaneCurve& curve) {
  return curve.shown && curve.curve && curve.curve->GetLastIndex() >= 1;
}

void WriteTitleLines(std::FILE* file, const char* title, const std::array<const char*, 3>& headers) {
  if (title) std::fprintf(file, "! %s\n", title);
  for (const char* header : headers)
    if (header) std::fprintf(file, "! %s\n", header);
}

}  // namespace

void TMyPlot::WriteCurveTable(std::FILE* file) const {
  // A pane without a curve says why in its table, as it does in its subtitle ("None of the
  // chosen nuclei has a value").
  if (curves.empty()) {
    if (!subtitle.empty()) std::fprintf(file, "! %s\n", subtitle.c_str());
    return;
  }
  // The interpolated lines are saved as they are drawn; the other methods draw the points.
  if (drawMethod >= kCurveInterpolation2 && drawMethod <= kCurveCubicSpline && kind != kPaneSpectrum1D) {
    // Every shown curve resampled on one x grid, twice as fine as the first curve's points and
    // even along the axis as it is shown.
    std::fprintf(file, "%s", xTitle.c_str());
    for (const PaneCurve& c : curves)
      if (c.shown) std::fprintf(file, "\t%s", c.name.c_str());
    std::fprintf(file, "\n");
    // The values between the points as the pane draws them, whatever their sign: none across a
    // point without one, nor (on a logarithmic axis) across one the axis cannot show, nor
    // through a placeholder beyond the axis; in the logarithm on a logarithmic axis.
    const bool uniformGrid = kind != kPaneDistribution2Curves;
    std::vector<std::unique_ptr<CurveSampler>> samplers;
    for (const PaneCurve& c : curves)
      samplers.push_back(c.shown && c.curve ? std::make_unique<CurveSampler>(*c.curve, uniformGrid, GapsOf(c, true))
                                            : nullptr);
    for (const double x : SavedTableAbscissae()) {
      std::fprintf(file, "%f", x);
      for (std::size_t i = 0; i < curves.size(); ++i) {
        const PaneCurve& c = curves[i];
        if (!c.shown) continue;
        const double value = samplers[i] ? samplers[i]->ValueAt(x, drawMethod + 1) : kMissing;
        if (value != kMissing)
          std::fprintf(file, "\t%-10g", value * c.weight);
        else
          std::fprintf(file, "\t-");
      }
      std::fprintf(file, "\n");
    }
    return;
  }

  // Every point of every shown curve, the curves side by side.
  int lastRow = -1;
  for (const PaneCurve& c : curves) {
    if (!HasPoints(c)) continue;
    lastRow = std::max(lastRow, c.curve->GetLastIndex());
    std::fprintf(file, "%s", xTitle.c_str());
    if (curves.size() > 1) std::fprintf(file, "%d", static_cast<int>(&c - curves.data()) + 1);
    std::fprintf(file, "\t%s\t", ColumnName(c));
    if (c.errors) std::fprintf(file, "ERR_%s\t", ColumnName(c));
  }
  std::fprintf(file, "\n");
  for (int k = 0; k <= lastRow; ++k) {
    for (const PaneCurve& c : curves) {
      if (!HasPoints(c)) continue;
      if (k > c.curve->GetLastIndex()) {
        std::fprintf(file, c.errors ? "-\t-\t-\t" : "-\t-\t");
        continue;
      }
      // A point without a place (a scatter point whose quantity is unknown) is no value either.
      const double x = c.curve->GetX(k);
      if (x == kMissing)
        std::fprintf(file, "-\t");
      else
        std::fprintf(file, "%f\t", x);
      const double value = c.curve->GetValue(k);
      if (value == kMissing)
        std::fprintf(file, "-\t");
      else
        std::fprintf(file, "%-10g\t", value * c.weight);
      if (c.errors) {
        const double error = c.errors->GetValue(k);
        if (error > 0)
          std::fprintf(file, "%-10g\t", error);
        else
          std::fprintf(file, "-\t");
      }
    }
    std::fprintf(file, "\n");
  }
}

void TMyPlot::WriteCellTable(std::FILE* file, const char* title,
                             const std::array<const char*, 3>& headers) const {
  WriteTitleLines(file, title, headers);
  if (!subtitle.empty()) std::fprintf(file, "! %s\n", subtitle.c_str());
  std::fprintf(file, "! \t%s\t%s\tValue", xTitle.c_str(), yTitle.c_str());
  if (!valueUnit.empty()) std::fprintf(file, " [%s]", valueUnit.c_str());
  std::fprintf(file, "\n");
  for (const PaneCell& cell : cells)
    if (cell.value != kMissing) std::fprintf(file, "%.5g\t%.5g\t%.7g\n", cell.x, cell.y, cell.value);
  for (const PaneCell& cell : cellsNotCalculated) std::fprintf(file, "%.5g\t%.5g\t-\n", cell.x, cell.y);
}

void TMyPlot::WritePeakTable(std::FILE* file, const char* title,
                             const std::array<const char*, 3>& headers) const {
  WriteTitleLines(file, title, headers);
  std::fprintf(file, "N\t ion\t");
  for (const std::string* axisTitle : {&xTitle, &yTitle}) {
    if (axisTitle->empty())
      std::fprintf(file, "\t\t");
    else
      std::fprintf(file, "%s\tSigma\t", axisTitle->c_str());
  }
  std::fprintf(file, "Value (pps)\n");
  // A peak left out keeps its number: the numbers are the positions in the list.
  for (std::size_t i = 0; i < peaks.size(); ++i) {
    const PanePeak& peak = peaks[i];
    if (!peak.good || peak.xMean == kMissing || peak.yMean == kMissing) continue;
    std::fprintf(file, "%d\t%s\t%12.5g\t%12.5g\t%12.5g\t%12.5g\t%11.4g\n", static_cast<int>(i) + 1,
                 peak.name.c_str(), peak.xMean, peak.sigmaX, peak.yMean, peak.sigmaY, peak.value);
  }
}

int TMyPlot::ProjectOntoDistribution(int mode, distribution2& target) const {
  switch (kind) {
    case kPaneCellMap:
    case kPaneNamedColourCells:
      return ProjectCells(mode, target);
    case kPaneSpectrum2D:
    case kPaneIdentification:
    case kPaneFissionMonteCarlo:
    case kPaneIsolMonteCarlo:
    case kPaneTransmissionMonteCarlo:
    case kPaneEnergyDeposition:
    case kPaneEnvelope:
      return ProjectGrid(mode, target);
    default:
      return 0;
  }
}

int TMyPlot::ProjectCells(int mode, distribution2& target) const {
  const bool onY = mode % 2 == 1;
  const bool inContour = mode >= 2;
  const int last = target.GetLastIndex();
  const double width = target.GetBinWidth();
  const double half = width / 2;
  const double low = target.GetXMin();
  // Each distinct coordinate takes the next free point (x of -777); equal ones share it.
  for (int j = 0; j <= last; ++j) target.SetX(j, kMissing);
  double highestX = -1e50;
  bool found = false;
  for (const PaneCell& cell : cells) {
    const bool inside = inContour ? contour && contour->IsInside(cell.x, cell.y)
                                  : scale.Contains(cell.x, cell.y);
    if (!inside) continue;
    const double c = onY ? cell.y : cell.x;
    const double bin = std::floor((c + half - low) / width);
    if (bin < 0 || bin > last) continue;
    int point = -1, firstFree = -1, nearest = -1;
    double nearestDistance = std::numeric_limits<double>::infinity();
    for (int j = 0; j <= last && point < 0; ++j) {
      const double x = target.GetX(j);
      if (x == kMissing) {
        if (firstFree < 0) firstFree = j;
      } else if (x - half < c && c < x + half) {
        point = j;
      } else if (std::fabs(x - c) < nearestDistance) {
        nearestDistance = std::fabs(x - c);
        nearest = j;
      }
    }
    if (point < 0 && firstFree >= 0) {
      point = firstFree;
      target.SetX(point, c);
      highestX = std::max(highestX, c);
    }
    // With every point placed already, the cell goes to the nearest one.
    if (point < 0) point = nearest;
    if (point < 0) continue;
    target.AddToBinNonNegative(point, cell.value);
    found = true;
  }
  for (int j = 0, k = 1; j <= last; ++j)
    if (target.GetX(j) == kMissing) target.SetX(j, highestX + width * k++);
  target.SortByX();
  return found ? 1 : 0;
}

int TMyPlot::ProjectGrid(int mode, distribution2& target) const {
  const bool onY = mode % 2 == 1;
  const bool inContour = mode >= 2;
  if (inContour && !contour) return 0;
  const bool spectrum = kind == kPaneSpectrum2D;
  const int columns = spectrum ? spectrumColumns : gridColumns;
  const int rows = spectrum ? spectrumRows : gridRows;
  const bool reals = kind == kPaneEnergyDeposition;
  if (columns <= 0 || rows <= 0) return 0;
  if (static_cast<std::size_t>(columns) * rows > (reals ? channelsF.size() : channels16.size())) return 0;

  // Monte Carlo grids: cells of a fixed logical size inside the frame less the pen.
  const int pixel = (kind >= kPaneIsolMonteCarlo ? MechanismOptions.monteCarloPixelTransmission
                                                 : MechanismOptions.monteCarloPixel);
  const double cell = 10.0 * pixel;
  const int frameLeft = std::min(frameLogical.left, frameLogical.right) + penWidth;
  const int frameBottom = std::min(frameLogical.top, frameLogical.bottom) + penWidth;
  const double yLow = scale.IsYLog() ? scale.LinearY1() : scale.Y1();
  const double yHigh = scale.IsYLog() ? scale.LinearY2() : scale.Y2();
  const double xLow = std::min(scale.ShownXLow(), scale.ShownXHigh());
  const double xHigh = std::max(scale.ShownXLow(), scale.ShownXHigh());
  // Energy-deposition cells hold deposits per unit of both axes (the legend's factors): summed
  // over the axis projected out they are taken back per unit of the projection's axis only.
  double projectedOutFactor = 1.0;
  if (reals && legend29) projectedOutFactor = onY ? legend29->x.factor : legend29->y.factor;
  if (!(projectedOutFactor > 0)) projectedOutFactor = 1.0;

  bool found = false;
  for (int r = 0; r < rows; ++r) {
    const double y = spectrum ? (r - 0.5) * channelWidthY + spectrumYMin
                              : ValueAtLogicalY(static_cast<int>(frameBottom + (r + 0.5) * cell));
    if (y < yLow || y > yHigh) continue;
    if (spectrum && y + channelWidthY > yHigh) continue;
    for (int c = 0; c < columns; ++c) {
      const std::size_t index = static_cast<std::size_t>(r) * columns + c;
      const double content = reals ? channelsF[index] / projectedOutFactor : channels16[index];
      if (content == 0) continue;
      const double x = spectrum ? (c - 0.5) * channelWidthX + spectrumXMin
                                : ValueAtLogicalX(static_cast<int>(frameLeft + (c + 0.5) * cell));
      if (spectrum && (x < xLow || x > xHigh)) continue;
      if (inContour && !contour->IsInside(x, y)) continue;
      const int bin = onY ? r : c;
      if (bin > target.GetLastIndex()) continue;
      target.AddToBin(bin, content);
      found = true;
    }
  }
  return found ? 1 : 0;
}
