#include "plot/matter/RutherfordStraggling.h"

#include <memory>

#include "documents/summary/SettingsSummary.h"
#include "physics/Globals.h"
#include "physics/reactions/LineTarget.h"
#include "physics/reactions/RutherfordDistribution.h"
#include "platform/win/MessageBox.h"
#include "plot/chains/RutherfordCurves.h"
#include "plot/window/PlotWindow.h"
#include "plot/window/PlotWindowOpening.h"

namespace {

constexpr double kLargestAngle_deg = 90;
constexpr double kStepFactor = 2.0;
constexpr double kFirstAngle_deg = 0.009;
constexpr int kLegendBox = 1;

struct PaneFrame {
  double left, top, right, bottom;
  const char* subtitle;
};

void LoadCurves(TMyPlot& pane, const std::vector<std::unique_ptr<distribution>>& curves,
                const std::vector<std::string>& names, bool symbols) {
  std::vector<const distribution*> data;
  std::vector<const char*> labels;
  for (std::size_t i = 0; i < curves.size(); ++i) {
    data.push_back(curves[i].get());
    labels.push_back(names[i].c_str());
  }
  const std::vector<double> weights(data.size(), 1.0);
  pane.SetDistributionCurves(static_cast<int>(data.size()), data.data(), labels.data(), weights.data(), kLegendBox,
                             true, 0, symbols);
}

}  // namespace

TGraph* PlotRutherfordStraggling(TWindow* parent) {
  const win::HWND owner = parent ? parent->GetHandle() : nullptr;
  const Compound* target = LineTargetMaterial();
  if (!target) {
    win::MessageBox(owner, "Zero thickness target!", "Check settings!", win::MB_OK | win::MB_ICONERROR);
    return nullptr;
  }
  const RuthDistr scattering(GlobalProjectile, GlobalProjectile.GetEnergy(), *target,
                             target->GetThicknessInUnit(kMgCm2AlongBeam), kLargestAngle_deg, kStepFactor);
  const std::string failure = RutherfordStatusText(scattering.GetStatus());
  if (!failure.empty()) {
    win::MessageBox(owner, failure, "Check settings!", win::MB_OK | win::MB_ICONERROR);
    return nullptr;
  }
  TGraph& window = OpenPlotWindow(kPlotDialogScales, {.maximised = true});
  window.SetTitle("Angular Straggling & Rutherford scattering probabilities in compound");
  const RutherfordPlot plot = ComputeWithGauge(
      window, [&](const PlotProgress& progress) { return BuildRutherfordPlot(scattering, progress); });
  window.SetHeaderText(FormatSettingsSummary(0, false), 0);
  window.SetHeaderText(plot.header[0], 1);
  window.SetHeaderText(plot.header[1], 2);
  window.CreatePanes(4, false);
  const PaneFrame frames[4] = {{0, 1000, 500, 500, "P: log-log"},
                               {0, 500, 500, 0, "P: lin-log"},
                               {500, 1000, 1000, 500, "P: lin-log zoom"},
                               {500, 500, 1000, 0, "Energy after Scattering"}};
  for (int p = 0; p < 4; ++p) {
    TMyPlot& pane = *window.panes[static_cast<std::size_t>(p)];
    const PaneFrame& f = frames[p];
    const bool energy = p == 3;
    const double xHigh = p == 2 ? plot.zoomX : plot.xMax;
    const double yLow = energy ? 0.9 * plot.energyMin : p == 2 ? plot.zoomYMin : 0.9 * plot.yMin;
    const double yHigh = energy ? 1.1 * plot.energyMax : 1.1 * plot.yMax;
    pane.SetFrameAndRanges(f.left, f.top, f.right, f.bottom, 1, energy ? 0 : kFirstAngle_deg, xHigh, yLow, yHigh,
                           !energy, true, p == 0);
    if (energy)
      LoadCurves(pane, plot.energies, plot.energyNames, true);
    else
      LoadCurves(pane, plot.probabilities, plot.probabilityNames, p == 2);
    const std::string& note = energy ? plot.energyNote : plot.probabilityNote;
    pane.SetSubtitle(note.empty() ? f.subtitle : std::string(f.subtitle) + ": " + note);
    pane.SetAxisTitles("Angle [Lab-deg]",
                       energy ? "Energy in the middle of the compound [MeV/u]" : "Probability [1/deg]");
    pane.SetXWindowMarks(plot.markHalfWidth, plot.markCentre);
  }
  window.Invalidate(true);
  // The warnings concern the plot: they come over it, and it stays in front after them.
  for (const auto& [text, caption] : plot.warnings)
    win::MessageBox(window.GetHandle(), text, caption, win::MB_OK | win::MB_ICONINFORMATION);
  return &window;
}
