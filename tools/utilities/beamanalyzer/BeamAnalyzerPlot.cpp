/*
 * Draws a traced dipole geometry into one pane of a graph and writes three header lines above it.
 * The curves are computed first, because their extent sets the axis ranges; the headers then read
 * beam, dipole and drift straight from the geometry. The geometry is only read here, so Trace has
 * to have filled its rays beforehand.
 */
#include "tools/utilities/beamanalyzer/BeamAnalyzerPlot.h"

#include <string>

#include "physics/FormatText.h"
#include "plot/pane/PlotPane.h"
#include "plot/window/PlotWindow.h"
#include "plot/window/PlotWindowOpening.h"
#include "tools/utilities/beamanalyzer/BeamAnalyzerCurves.h"

namespace {

constexpr double kMargin = 0.1;  // around the drawn extent [m]

}  // namespace

void BuildBeamAnalyzerPlot(TGraph& graph, const BeamAnalyzerGeometry& g) {
  graph.SetTitle(g.magnetic ? "Brho Analyzer" : "Erho Analyzer");
  const AnalyzerCurves c = ComputeWithGauge(graph, [&g](const PlotProgress&) { return BuildAnalyzerCurves(g); });
  graph.CreatePanes(1, false);
  TMyPlot& pane = *graph.panes[0];
  // The curve and name arrays hold pointers into c, which therefore has to outlive the call that
  // takes them.
  const distribution2* curves[kAnalyzerCurveCount];
  const char* names[kAnalyzerCurveCount];
  double weights[kAnalyzerCurveCount];
  for (int i = 0; i < kAnalyzerCurveCount; ++i) {
    curves[i] = &c.curves[i];
    names[i] = c.names[i].c_str();
    weights[i] = 1.0;
  }
  pane.SetDistribution2Curves(kAnalyzerCurveCount, curves, names, weights, 1, true, 0, false);
  // Lines through the centre of curvature.
  pane.SetXWindowMarks(1e-5, 0);
  pane.SetYWindowMarks(1e-5, 0);
  pane.SetFrameAndRanges(0, 1000, 1000, 0, 1, c.xMin - kMargin, c.xMax + kMargin, c.yMin - kMargin,
                         c.yMax + kMargin, false, false, false);
  pane.SetAxisTitles("X [m]", "Y [m]");

  const AnalyzerBeam& beam = g.beam;
  // Rigidities are kept in J/C, so the factor 1e-6 turns 2500000 into the 2.500 MJ/C shown.
  graph.SetHeaderText(g.magnetic ? FormatText("Beam Brho = %.4f Tm       Dipole Brho = %.4f Tm", beam.brho,
                                           g.V[kSettingBrho])
                                 : FormatText("Beam Erho = %.3f MJ/C     Dipole Erho = %.3f MJ/C", beam.erho * 1e-6,
                                           g.V[kSettingErho] * 1e-6),
                      0);
  // Trace has already adjusted theta, so an entered 90 reads 89.99 here.
  std::string dipole =
      FormatText("Dipole =>  Radius = %.2f m      dR = %.3f m      Angle = %.2f deg", g.rho, g.dRho, g.theta);
  if (g.useDrift) dipole += FormatText("  ***   Drift =>   Length = %.2f m", g.L);
  graph.SetHeaderText(dipole, 1);
  graph.SetHeaderText(FormatText("Beam =>  dX = +/- %.2f mm     dP = +/- %.3f %%", beam.dX, beam.dPP), 2);
}
