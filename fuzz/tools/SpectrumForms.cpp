#include "fuzz/tools/SpectrumForms.h"

#include <memory>
#include <string>

#include "distributions/distribution2.h"
#include "fuzz/support/FuzzDriver.h"
#include "tests/documents/spectra/SyntheticSpectra.h"
#include "tools/utilities/peaksearch/PeakSearch.h"

namespace {

int FormCount(int dimension) { return dimension == 1 ? 6 : 7; }

}  // namespace

void WriteSpectrumSeeds(int dimension, const std::filesystem::path& folder) {
  const int nx = 40, ny = dimension == 2 ? 24 : 1;
  const std::vector<float> contents =
      GaussianMatrix(nx, ny, {{12, 8, 2, 1.5, 900}, {28, 16, 1.5, 2, 400}}, 2);
  for (int form = 0; form < FormCount(dimension); ++form)
    WriteSyntheticSpectrum((folder / ("form" + std::to_string(form))).string(), dimension, form, nx, ny, contents);
}

void ReadSpectrumInEveryForm(int dimension, const std::filesystem::path& file) {
  const std::string output = (fuzz::ScratchFolder() / "model").string();
  const std::string results = (fuzz::ScratchFolder() / "results.bir").string();
  for (int form = 0; form < FormCount(dimension); ++form) {
    G_spectre input(dimension, 0, kKindWord);
    input.SetForm(form);
    input.SetFileNameString(file.string());
    G_spectre model(dimension, 0, kKindWord);
    model.SetForm(form);
    model.SetFileNameString(output);
    int outputFlag = 1;
    std::unique_ptr<distribution2> curve;
    RunPeakSearch(nullptr, input, model, results, outputFlag, curve, {}, {});
  }
}
