// Data files of the error-of-the-mean tool: values, weights and their errors in columns, read
// in each column format and passed through the statistics. The seeds are files of that form.

#include "fuzz/support/FuzzDriver.h"
#include "tools/errormean/ErrorMeanData.h"

namespace {

void WriteSeeds(const std::filesystem::path& folder) {
  fuzz::WriteSeed(folder, "points.txt", "! X Y dX dY\n1.0 2.0 0.1 0.2\n1.5, 1.0, 0.2, 0.1\n2.5 3 0.05 0.3\n");
}

void Read(const std::filesystem::path& file) {
  for (const int format : {kErrorMeanXYdY, kErrorMeanXdXYdY}) {
    std::optional<ErrorMeanTable> table = ReadErrorMeanFile(file.string(), format);
    if (table && IsUsableErrorMeanTable(*table)) ComputeErrorMeanResults(*table);
  }
}

}  // namespace

const fuzz::Driver fuzz::kDriver{"input.txt", nullptr, WriteSeeds, Read};
