#pragma once
// The plot windows of the scans: each takes a finished scan of commands/core and hands its
// curves, ranges, titles and marks to a plot window kept by the application.

#include "plot/window/OpenPlotWindows.h"

class TGraph;
struct BrhoScan;
struct GasPressureScan;
struct GasPressureScanParametersRecord;
struct OptimumTargetScan;

// The windows of one optimum-target scan; null where none was opened.
struct OptimumTargetWindows {
  PlotWindowHandle rates;
  PlotWindowHandle transmission;
  PlotWindowHandle crossSection;
};
// The windows of a scan about to run (its title, kind and windows known), opened before its
// points are calculated: the rate window (kind 2) with the scan's title, on whose gauge the
// points go, and the transmission window (three panes), none when the scan's transmission is
// hidden (batch use and the first charge-state step). The cross-section window follows for
// Coulomb fission with energy-dependent cross sections. In batch use the rate window stands in
// the upper-left corner of the screen at half the screen's width and height.
OptimumTargetWindows OpenOptimumTargetWindows(const OptimumTargetScan& scan, bool batch = false);
// The finished scan's curves, ranges, titles and marks in its windows (those the user has not
// closed meanwhile).
void ShowOptimumTargetScan(const OptimumTargetWindows& windows, const OptimumTargetScan& scan);
// The Brho scan's window ("Brho Scanning Plot"), on the screen before the scan's first point; the
// points go on its gauge (PlotGauge).
PlotWindowHandle OpenBrhoScanWindow();
// The finished Brho scan in its window (nothing once the user closed it): the three curves over
// the scanned range (gaps where a stop left rigidities out), the optimum between its two marks
// when there is one, the header lines.
void ShowBrhoScan(const PlotWindowHandle& window, const BrhoScan& scan, double brhoMin, double brhoMax);
TGraph& OpenGasPressureWindow(const GasPressureScan& scan, const GasPressureScanParametersRecord& p);

struct ChargePlot;
// The charge-state curves behind a layer: one window, its panes as described.
TGraph& OpenChargePlotWindow(const ChargePlot& plot);
