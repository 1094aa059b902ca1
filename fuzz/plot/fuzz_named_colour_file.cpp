// Named-colour files (*.isolist) of the cell maps whose nuclide categories take named colours,
// read into a pane as a map of that kind loads them.

#include "fuzz/plot/PaneApplication.h"
#include "fuzz/support/FuzzDriver.h"
#include "plot/pane/NamedColourFile.h"
#include "plot/pane/PlotPane.h"

namespace {

void WriteSeeds(const std::filesystem::path& folder) {
  fuzz::WriteSeed(folder, "categories.isolist",
                  "1 \"stable\" 0\n2 \"beta-\" 16711680\n3 \"beta+\" 255\n4 \"alpha\" 65535\n5 \"no colour\n");
  fuzz::WriteSeed(folder, "refused.isolist", "\"a\" -1\n\"b\" 4294967296\n\"c\" 2.5\n\"d\" nan\n\"e\" 1e400\n\"f\"\n");
}

void Read(const std::filesystem::path& file) {
  SetIsoListDescriptionFile(file.string());
  const double position = 1.0, half = 0.5, value = 2.0;
  TMyPlot pane(nullptr);
  pane.SetCellMap(1, &position, &half, &position, &half, &value, false, kPaneNamedColourCells, nullptr, nullptr);
}

}  // namespace

const fuzz::Driver fuzz::kDriver{"input.isolist", StartPaneApplication, WriteSeeds, Read};
