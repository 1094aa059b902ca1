// One-dimensional spectra of the peak-search tool, read in each of their forms.

#include "fuzz/support/FuzzDriver.h"
#include "fuzz/tools/SpectrumForms.h"

namespace {

void WriteSeeds(const std::filesystem::path& folder) { WriteSpectrumSeeds(1, folder); }
void Read(const std::filesystem::path& file) { ReadSpectrumInEveryForm(1, file); }

}  // namespace

const fuzz::Driver fuzz::kDriver{"input.spa", nullptr, WriteSeeds, Read};
