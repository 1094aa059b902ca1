// Peak files of the identification plots, read into a pane with its colour scale.

#include "fuzz/plot/PaneApplication.h"
#include "fuzz/support/FuzzDriver.h"
#include "plot/pane/PlotPane.h"

namespace {

void WriteSeeds(const std::filesystem::path& folder) {
  TMyPlot pane(nullptr);
  for (int i = 0; i < 4; ++i) {
    PanePeak peak;
    peak.value = 10.0 * (i + 1);
    peak.xMean = 2.5 * i;
    peak.yMean = -1.0 * i;
    peak.sigmaX = peak.sigmaY = 0.5 + i;
    peak.name = "p" + std::to_string(i);
    peak.label = std::to_string(i);
    peak.good = i % 2 == 0;
    pane.peaks.push_back(std::move(peak));
  }
  pane.peakFilePath = (folder / "peaks.txt").string();
  pane.WritePeakFile();
}

void Read(const std::filesystem::path& file) {
  TMyPlot pane(nullptr);
  pane.LoadPeakFile(1000, file.string());
}

}  // namespace

const fuzz::Driver fuzz::kDriver{"input.txt", StartPaneApplication, WriteSeeds, Read};
