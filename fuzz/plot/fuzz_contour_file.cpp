// Contour files (*.contour) of the plot windows' gates.

#include "fuzz/support/FuzzDriver.h"
#include "plot/pane/Contour.h"

namespace {

void WriteSeeds(const std::filesystem::path& folder) {
  Contour contour;
  for (const auto& [x, y] : {std::pair{0.5, 1.0}, {20.25, 3.5}, {18.0, -40.0}, {-3.0, -2.5e3}})
    contour.AddPoint(x, y, true);
  const std::string comment = "a gate\nover two lines";
  contour.WriteFile((folder / "gate.contour").c_str(), &comment);
}

void Read(const std::filesystem::path& file) {
  std::string comment;
  Contour contour(file.c_str(), &comment);
  for (const auto& [x, y] : {std::pair{0.0, 0.0}, {10.0, 1.0}, {1e300, -1e300}}) contour.IsInside(x, y);
  Contour copy(contour);
  copy.FileText(&comment);
}

}  // namespace

const fuzz::Driver fuzz::kDriver{"input.contour", nullptr, WriteSeeds, Read};
