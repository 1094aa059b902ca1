#include "tests/app/PlotWindowChecks.h"

#include <QImage>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

#include "distributions/DistributionDefaults.h"
#include "physics/Globals.h"
#include "physics/Kinematics.h"
#include "physics/matter/RangeEnergyGrid.h"
#include "plot/chains/MatterCurves.h"
#include "plot/blockplots/BlockPlotBuilder.h"
#include "plot/pane/PlotPane.h"
#include "plot/pane/WindowSpace.h"
#include "plot/window/PlotWindow.h"
#include "separator/BlockLine.h"
#include "separator/BlockOptic.h"
#include "separator/BlockTypes.h"
#include "tests/platform/owl/RecordingDevice.h"
#include "transport/records/CalcList.h"

namespace {

struct Extent {
  double low = std::numeric_limits<double>::infinity(), high = -std::numeric_limits<double>::infinity();
  void Add(double v) { low = std::min(low, v), high = std::max(high, v); }
  bool Empty() const { return low > high; }
};

bool Within(double v, double low, double high) {
  const double tolerance = 1e-9 * std::max(std::abs(low), std::abs(high));
  return v >= low - tolerance && v <= high + tolerance;
}

// Data wholly inside the outer 5 % of one end of an axis: a range that starts far from the
// values (or at a placeholder) squeezes them against the other end.
bool Squeezed(const Extent& data, double low, double high, bool log) {
  if (data.Empty() || (log && (data.low <= 0 || low <= 0))) return false;
  const auto axis = [log](double v) { return log ? std::log10(v) : v; };
  const double first = axis(low), span = axis(high) - first;
  return axis(std::min(data.high, high)) - first < 0.05 * span ||
         first + span - axis(std::max(data.low, low)) < 0.05 * span;
}

// The events counted by a live Monte Carlo pane.
bool HasCountedEvents(const TMyPlot& pane) {
  if (pane.mcAccepted > 0) return true;
  for (int y = 0; y < pane.mcGridImage.height(); ++y)
    for (int x = 0; x < pane.mcGridImage.width(); ++x)
      if (qAlpha(pane.mcGridImage.pixel(x, y)) > 0) return true;
  return false;
}

// An end of a linear axis at a placeholder magnitude (1e9 and beyond) a thousand times beyond
// every value the axis holds.
bool PlaceholderEnd(const Extent& values, double low, double high, bool log) {
  const double end = std::max(std::abs(low), std::abs(high));
  return !log && !values.Empty() && end >= 1e9 && std::max(std::abs(values.low), std::abs(values.high)) < 1e-3 * end;
}

// The setting fragment's value on an axis of that title, from the dipole's setting (the Brho the
// setup panel shows) and the fragment's charge in the dipole's section; NaN for another axis.
double SettingFragmentValue(const std::string& axisTitle, double brho, int charge) {
  const double ionMass = SettingFragment.GetIonMass(charge);
  if (axisTitle == "Brho (Tm)") return brho;
  if (axisTitle == "P (MeV/c)") return MomentumFromBrho(brho, charge);
  if (axisTitle == "Erho (MJ/C)") return ErhoFromBrho(brho, ionMass, charge) * 1e-6;  // [V] -> [MJ/C]
  if (axisTitle == "Energy (MeV/u)") return EnergyFromBrho(brho, ionMass, charge);
  if (axisTitle == "Energy (MeV)") return EnergyFromBrho(brho, ionMass, charge) * SettingFragment.GetBareIonMass();
  return std::numeric_limits<double>::quiet_NaN();
}

// The mean of a curve's values over its abscissae.
double CurveMean(const distribution2& curve) {
  double sum = 0, weighted = 0;
  for (int i = 0; i <= curve.GetLastIndex(); ++i) {
    sum += curve.GetValue(i);
    weighted += curve.GetValue(i) * curve.GetX(i);
  }
  return sum > 0 ? weighted / sum : std::numeric_limits<double>::quiet_NaN();
}

// The dipole whose name begins the window's title ("Dipole 1 => ErhoPlot"); null for another.
BLOCK_Optic* DipoleOfTitle(const std::string& caption) {
  for (BLOCK* block = BlockLine.first; block; block = block->GetNext())
    if (block->GetType() == kBlockDipole && caption.rfind(block->GetName() + " => ", 0) == 0)
      return dynamic_cast<BLOCK_Optic*>(block);
  return nullptr;
}

// A plot whose curves the program's rule puts on a grid of energies: a word of its window
// title, the grid, and whether the curves are drawn and saved through the grid's points.
struct GridRule {
  const char* titleWord;
  std::vector<double> grid;
  bool savedOnGrid;
};

std::vector<GridRule> GridRules() {
  const auto& range = RangeEnergyGrid();
  const std::vector<double> rangeGrid(range.begin(), range.end());
  const int n = GetDistributionDefaults().pointCount;
  return {{" range in ", rangeGrid, true},
          {" energy loss (dE/dX) in ", rangeGrid, true},
          {"Plot of equilibrium thickness of ", LogarithmicEnergies(1, 2000, n), false},
          {" angular (PLANE) straggling in ", LogarithmicEnergies(0.03, 1000, n), false}};
}

bool SameEnergy(double a, double b) { return std::abs(a - b) <= 1e-9 * std::abs(b); }

// The x column of a pane's text table as written ("%f").
std::vector<double> SavedAbscissae(const TMyPlot& pane) {
  std::FILE* file = std::tmpfile();
  pane.WriteCurveTable(file);
  std::rewind(file);
  std::vector<double> xs;
  char line[4096];
  if (std::fgets(line, sizeof line, file) != nullptr)  // the header
    while (std::fgets(line, sizeof line, file) != nullptr) xs.push_back(std::strtod(line, nullptr));
  std::fclose(file);
  return xs;
}

// The tick labels a pane writes on its axes, and its pane drawn so (the frame and the mapping
// of that drawing set): the pane alone on a recording device of the window's size, at the
// window's fonts. Labels are written in the axis font, whole; titles in the bold title font:
// the x labels come before the x title, the upright y labels after it.
struct DrawnAxisLabels {
  std::vector<std::string> x, y;
};
DrawnAxisLabels DrawPaneAlone(TGraph& graph, TMyPlot& pane) {
  const TRect client = graph.GetClientRect();
  const int width = std::max(200, client.Width()), height = std::max(150, client.Height());
  RecordingDevice device(width, height);
  {
    TDC dc(device);
    SetWindowSpaceMapping(dc, width, height, graph.plotRegion, 0);
    pane.Draw(dc, graph.baseFontSize, graph.lineGap, false, graph.VisiblePaneCount() >= 3);
  }
  DrawnAxisLabels labels;
  int titles = 0;
  for (const RecordedCall& call : device.calls) {
    if (call.kind != RecordedCall::kText) continue;
    if (call.font.bold()) {
      if (++titles > 1 && !labels.y.empty()) break;
      continue;
    }
    if (titles == 0)
      labels.x.push_back(call.text);
    else if (call.transform.isIdentity())
      labels.y.push_back(call.text);
  }
  return labels;
}

// The x ranges of a curve's runs of two or more points with a value (-777: none), as its text
// table saves them.
std::vector<Extent> ValuedRuns(const distribution2& curve) {
  std::vector<Extent> runs;
  int points = 0;
  for (int k = 0; k <= curve.GetLastIndex(); ++k) {
    if (curve.GetValue(k) == -777) {
      points = 0;
      continue;
    }
    if (points++ == 0) runs.emplace_back();
    runs.back().Add(curve.GetX(k));
  }
  std::erase_if(runs, [](const Extent& run) { return !(run.low < run.high); });
  return runs;
}

// A label that tells its decade: a power of ten in it ("2e+3", "1e-5").
bool TellsItsDecade(const std::string& label) { return label.find('e') != std::string::npos; }

// What the painter drew wrong of a pane: a logarithmic axis whose labels do not tell their
// decade ("2" and "5" alone, or none at all); a curve's line across a point without a value
// (where its table has none) or beyond its valued points.
std::vector<std::string> DrawnPaneFaults(TGraph& graph, TMyPlot& pane) {
  std::vector<std::string> faults;
  const DrawnAxisLabels labels = DrawPaneAlone(graph, pane);
  const auto decadeFault = [&](bool log, const std::vector<std::string>& texts, const char* axis) {
    if (!log || std::any_of(texts.begin(), texts.end(), TellsItsDecade)) return;
    std::string shown;
    for (const std::string& text : texts) shown += (shown.empty() ? "" : ", ") + text;
    faults.push_back(std::string("the logarithmic ") + axis + " axis does not tell its decade (labels: " +
                     (shown.empty() ? "none" : shown) + ")");
  };
  decadeFault(pane.scale.IsXLog(), labels.x, "x");
  decadeFault(pane.scale.IsYLog() && pane.kind != kPaneCellMap && pane.kind != kPaneNamedColourCells, labels.y, "y");

  // Each line of a curve within one run of its valued points, to a logical unit.
  const auto valueX = [&pane](int px) {
    const double x = pane.LogicalToXUnclamped(px);
    return pane.scale.IsXLog() ? std::pow(10.0, x) : x;
  };
  for (const PaneCurve& curve : pane.curves) {
    if (!curve.shown || !curve.curve || curve.weight == 0 || curve.weight == -777) continue;
    const std::vector<Extent> runs = ValuedRuns(*curve.curve);
    for (const std::vector<TPoint>& line : pane.CurveLines(curve)) {
      const auto [left, right] = std::minmax_element(line.begin(), line.end(),
                                                     [](const TPoint& a, const TPoint& b) { return a.x < b.x; });
      // The x values the two ends may stand for, a logical unit either way: the lower end at
      // most `lowEnd`, the upper at least `highEnd`.
      const auto [a1, a2] = std::minmax({valueX(left->x - 1), valueX(left->x + 1)});
      const auto [b1, b2] = std::minmax({valueX(right->x - 1), valueX(right->x + 1)});
      const double lowEnd = a1 <= b1 ? a2 : b2, highEnd = a1 <= b1 ? b1 : a1;
      const bool inOneRun = std::any_of(runs.begin(), runs.end(),
                                        [&](const Extent& run) { return lowEnd >= run.low && highEnd <= run.high; });
      if (!inOneRun) {
        faults.push_back("\"" + curve.name + "\" draws a line from x = " + std::to_string(valueX(left->x)) + " to " +
                         std::to_string(valueX(right->x)) + " across a point without a value");
        break;
      }
    }
  }
  return faults;
}

}  // namespace

// Curves off the grid their rule names: every curve point at its grid energy; drawn and saved
// through those points where the rule says so (the "txt" table's rows at the grid energies, to
// the six decimals it writes).
std::vector<std::string> GridFaults(TGraph& graph) {
  const std::string title = graph.GetCaption();
  std::vector<std::string> faults;
  for (const GridRule& rule : GridRules()) {
    if (title.find(rule.titleWord) == std::string::npos) continue;
    for (const auto& pane : graph.panes) {
      for (const PaneCurve& curve : pane->curves) {
        const distribution2& d = *curve.curve;
        bool onGrid = d.GetLastIndex() + 1 == static_cast<int>(rule.grid.size());
        for (int i = 0; onGrid && i <= d.GetLastIndex(); ++i) onGrid = SameEnergy(d.GetX(i), rule.grid[static_cast<std::size_t>(i)]);
        if (!onGrid) faults.push_back("\"" + curve.name + "\" is not on its grid of " + std::to_string(rule.grid.size()) + " energies");
      }
      if (!rule.savedOnGrid) continue;
      if (pane->drawMethod != 0) faults.push_back("the curves are resampled, not drawn through their grid's points");
      const std::vector<double> saved = SavedAbscissae(*pane);
      bool savedOnGrid = saved.size() == rule.grid.size();
      for (std::size_t i = 0; savedOnGrid && i < saved.size(); ++i) savedOnGrid = std::abs(saved[i] - rule.grid[i]) <= 6e-7;
      if (!savedOnGrid) faults.push_back("the text table is not written on the grid (" + std::to_string(saved.size()) + " rows)");
    }
  }
  return faults;
}

// Ranges not finite or not ordered (a placeholder such as +1e9 down to -1e9, or one end so far
// beyond the values), values not finite, nothing drawn (curves only on their base line of 0)
// without a word why, values pressed against an edge.
std::vector<std::string> PaneFaults(const TMyPlot& pane) {
  for (double end : {pane.xMin, pane.xMax, pane.yMin, pane.yMax})
    if (!std::isfinite(end)) return {"a range is not finite"};
  std::vector<std::string> faults;
  if (!(pane.xMin < pane.xMax) || !(pane.yMin < pane.yMax)) faults.push_back("a range is not ordered");
  if ((pane.xLog && pane.xMin <= 0) || (pane.yLog && pane.yMin <= 0)) faults.push_back("a log range reaches 0");
  Extent x, y, yValues;
  int drawn = 0, notFinite = 0;
  // A point with its half-widths; the y place is taken for items placed on y (not for curves,
  // whose values rise from 0).
  const auto add = [&](double px, double py, double halfX, double halfY, bool yPlace) {
    if (!std::isfinite(px) || !std::isfinite(py)) {
      ++notFinite;
      return;
    }
    if (!Within(px, pane.xMin, pane.xMax) || !Within(py, pane.yMin, pane.yMax)) return;
    ++drawn;
    x.Add(px - halfX), x.Add(px + halfX);
    yValues.Add(py);
    if (yPlace) y.Add(py - halfY), y.Add(py + halfY);
  };
  for (const PaneCurve& curve : pane.curves) {
    if (!curve.shown || !curve.curve) continue;
    for (int i = 0; i <= curve.curve->GetLastIndex(); ++i) {
      const double value = curve.curve->GetValue(i) * curve.weight;
      if (curve.curve->GetValue(i) == -777) continue;
      if (!std::isfinite(value) || !std::isfinite(curve.curve->GetX(i)))
        ++notFinite;
      else if (value != 0)
        add(curve.curve->GetX(i), value, 0, 0, false);
    }
  }
  for (const PaneCell& cell : pane.cells) add(cell.x, cell.y, cell.halfWidth, cell.halfHeight, true);
  for (const PanePeak& peak : pane.peaks)
    if (peak.good) add(peak.xMean, peak.yMean, std::abs(peak.sigmaX), std::abs(peak.sigmaY), true);
  if (pane.kind == kPaneSpectrum1D || pane.kind == kPaneSpectrum2D) drawn += pane.channelCount;
  if (pane.kind >= kPaneFissionMonteCarlo && pane.kind <= kPaneEnvelope && HasCountedEvents(pane)) ++drawn;
  if (notFinite > 0) faults.push_back(std::to_string(notFinite) + " values are not finite");
  if (drawn == 0 && pane.subtitle.empty()) faults.push_back("nothing is drawn and nothing says why");
  if (PlaceholderEnd(x, pane.xMin, pane.xMax, pane.xLog) || PlaceholderEnd(yValues, pane.yMin, pane.yMax, pane.yLog))
    faults.push_back("an axis ends at a placeholder far beyond its values");
  if (Squeezed(x, pane.xMin, pane.xMax, pane.xLog)) faults.push_back("the values are pressed against an x end");
  if (Squeezed(y, pane.yMin, pane.yMax, pane.yLog)) faults.push_back("the values are pressed against a y end");
  return faults;
}

// The setting fragment's distributions (panes of a yield per unit of x) on a dipole's plot whose
// mean is not the dipole's setting in the unit of the axis: within 10 %, more than the momentum
// spread the dipole lets through, where a value in another unit is off by a factor of the
// fragment's mass (42) or of a million.
std::vector<std::string> SettingFragmentUnitFaults(TGraph& graph) {
  BLOCK_Optic* dipole = DipoleOfTitle(graph.GetCaption());
  const int record = FindCalcRecordOfNuclide(SettingFragment);
  if (!dipole || record < 0) return {};
  const int charge = CalcList.At(record)->GetStageCharge(SectionIndexAt(dipole));
  std::vector<std::string> faults;
  for (const auto& pane : graph.panes) {
    const double expected = SettingFragmentValue(pane->xTitle, dipole->GetBrho(), charge);
    if (std::isnan(expected) || pane->yTitle.rfind("Yield (", 0) != 0) continue;
    for (const PaneCurve& curve : pane->curves) {
      if (!curve.isSettingFragment || !curve.curve) continue;
      const double mean = CurveMean(*curve.curve);
      if (!(std::abs(mean - expected) <= 0.1 * std::abs(expected)))
        faults.push_back(pane->subtitle + ": the setting fragment at " + std::to_string(mean) + " on \"" +
                         pane->xTitle + "\", where the dipole's setting puts it at " + std::to_string(expected));
    }
  }
  return faults;
}

std::vector<std::string> PlotWindowFaults(TGraph& graph) {
  std::vector<std::string> faults = SettingFragmentUnitFaults(graph);
  for (std::string& fault : GridFaults(graph)) faults.push_back(std::move(fault));
  for (const auto& pane : graph.panes) {
    if (!pane->visible) continue;
    std::vector<std::string> paneFaults = PaneFaults(*pane);
    for (std::string& fault : DrawnPaneFaults(graph, *pane)) paneFaults.push_back(std::move(fault));
    for (const std::string& fault : paneFaults)
      faults.push_back((pane->subtitle.empty() ? pane->yTitle : pane->subtitle) + ": " + fault);
  }
  return faults;
}

void RunLiveMonteCarlo(TGraph& graph) {
  const auto counted = [&graph] {
    return std::any_of(graph.panes.begin(), graph.panes.end(), [](const auto& p) { return HasCountedEvents(*p); });
  };
  for (int slice = 0; slice < 20 && graph.IsRunning() && !counted(); ++slice) {
    graph.GetWidget()->grab();
    graph.StepLiveRun();
  }
}
