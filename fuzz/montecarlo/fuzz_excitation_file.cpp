// Excitation function files of the ISOL catcher (*.exfunc): energy against cross section. The
// seeds are files of the documented form.

#include "fuzz/support/FuzzDriver.h"
#include "fuzz/support/FuzzProgram.h"
#include "montecarlo/catcher/IsolCatcher.h"

namespace {

void WriteSeeds(const std::filesystem::path& folder) {
  fuzz::WriteSeed(folder, "function.exfunc", "! E [MeV/u]  CS [mb]\n5 0.1\n10, 12.5\n(20) [30] excited\n; end\n40 2\n");
}

void Read(const std::filesystem::path& file) {
  o_isol_catcher catcher;
  catcher.SetExcitationFileName(file.string());
  catcher.ReadExcitationFile();
}

}  // namespace

const fuzz::Driver fuzz::kDriver{"input.exfunc", fuzz::StartProgramModel, WriteSeeds, Read};
