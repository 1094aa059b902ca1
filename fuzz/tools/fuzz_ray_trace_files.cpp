// The trace (*.motrace) and intersection (*.motsec) files of the outside ray-tracing program,
// each input read as both, with the curves and ranges the viewer derives. The seeds are files
// of the program's form.

#include "fuzz/support/FuzzDriver.h"
#include "tools/utilities/raytrace/MoterSections.h"
#include "tools/utilities/raytrace/MoterTrace.h"

namespace {

void WriteSeeds(const std::filesystem::path& folder) {
  fuzz::WriteSeed(folder, "planes.motsec",
                  "1 5 0.1 1.2 -0.3 2.5 100.0 0.5\n1 3 0.2 1.1 -0.4 2.6 150.0 0.5\n"
                  "2 5 -0.1 -1.2 0.3 -2.5 100.0 -0.5\n2 3 -0.2 -1.1 0.4 -2.6 150.0 -0.5\n");
  fuzz::WriteSeed(folder, "rays.motrace",
                  "! two rays\n!BLOCK 1 3 0 0 10 0 2.5 1.5 \"Q1\"\n"
                  "1 0 0 0 0.1 0.5 0.2 0.1 0 0.2 1 1 1 0.7\n1 1 0 1 0.2 0.6 0.2 0.1 1 0.2 -1 1 1 0.7\n"
                  "!RotateZ180\n1 2 0 2 0.3 0.7 0.2 0.1 2 0.2 1 1 1 0.7\n"
                  "2 0 0 0 0.1 0.5 0.2 0.1 0 0.2 1 1 1 0.7\n2 1 0 1 0.2 0.6 0.2 0.1 1 0.2 1 1 1 0.7\n");
}

void Read(const std::filesystem::path& file) {
  Array_MOTER_location locations;
  if (locations.ReadMotsecFile(file.string()) > 0) {
    double min = 0, max = 0;
    for (int i = 0; i < locations.GetCount(); ++i)
      for (int coordinate = 0; coordinate < 6; ++coordinate) locations.GetRange(i, coordinate, min, max);
  }
  MoterTraceData trace;
  if (ReadMotraceFile(file.string(), trace) > 0) BuildTraceCurves(trace, true, 0.5);
}

}  // namespace

const fuzz::Driver fuzz::kDriver{"input.motrace", nullptr, WriteSeeds, Read};
