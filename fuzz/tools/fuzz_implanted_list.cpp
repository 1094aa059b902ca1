// Lists of implanted isotopes of the radiation calculator (*.radlist). The seeds are files of
// the calculator's form.

#include "fuzz/support/FuzzDriver.h"
#include "fuzz/support/FuzzProgram.h"
#include "tools/calculators/ImplantedList.h"

namespace {

void WriteSeeds(const std::filesystem::path& folder) {
  fuzz::WriteSeed(folder, "implanted.radlist", "! Z N rate\n27 33 1.5e4\n55 82, 2e6\n(38) [52] 1e3 a comment\n");
}

void Read(const std::filesystem::path& file) { ReadImplantedList(nullptr, file.string()); }

}  // namespace

const fuzz::Driver fuzz::kDriver{"input.radlist", fuzz::StartProgramModel, WriteSeeds, Read};
