// Two-dimensional spectra of the peak-search tool, read in each of their forms.

#include "fuzz/support/FuzzDriver.h"
#include "fuzz/tools/SpectrumForms.h"

namespace {

void WriteSeeds(const std::filesystem::path& folder) { WriteSpectrumSeeds(2, folder); }
void Read(const std::filesystem::path& file) { ReadSpectrumInEveryForm(2, file); }

}  // namespace

const fuzz::Driver fuzz::kDriver{"input.spa", nullptr, WriteSeeds, Read};
