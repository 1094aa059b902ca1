// Cross-section lists of the outside evaporation codes (*.cs4), read and drawn as a chart of
// nuclides as the evaporation-code plot does. The seeds are lists written by the program with
// the codes' header comment.

#include "dialogs/models/settings/CrossSectionListChart.h"
#include "fuzz/support/FuzzDriver.h"
#include "fuzz/support/FuzzProgram.h"
#include "models/CSfile.h"
#include "physics/Celement.h"

namespace {

void WriteList(const std::filesystem::path& file, const char* header) {
  CSfile list;
  list.AddRow(Celement(50, 62), 12.5, 0.5, 0, 20.0, 24.0);
  list.AddRow(Celement(49, 62), 3.25, 0.2, 0, 30.0, 35.0);
  list.AddRow(Celement(48, 60), 0.5, -777, 0, 41.0, 44.0);
  list.Write(file.string(), header);
}

void WriteSeeds(const std::filesystem::path& folder) {
  WriteList(folder / "pace.cs4", "PACE4  50 64 45.2 820.5 2 30.5\nfusion of 58Ni on 58Ni");
  WriteList(folder / "gemini.cs4", "Gemini 50 64 45.2 820.5 1 0\nfusion of 58Ni on 58Ni");
}

void Read(const std::filesystem::path& file) {
  for (const int mode : {kChartCrossSections, kChartExcitationEnergies}) {
    CSfile list;
    list.SetFileName(file.string());
    list.Read(mode);
    BuildCrossSectionListChart(list, mode, file.string(), true, 0);
  }
}

}  // namespace

const fuzz::Driver fuzz::kDriver{"input.cs4", fuzz::StartProgramModel, WriteSeeds, Read};
