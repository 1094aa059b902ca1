// Option files (*.lopt): every calculation, model, display and tool setting.

#include "documents/options/OptionsFile.h"
#include "fuzz/support/FuzzDriver.h"
#include "fuzz/support/FuzzProgram.h"

namespace {

void WriteSeeds(const std::filesystem::path& folder) { WriteOptionsFile(folder / "default.lopt", true); }

void Read(const std::filesystem::path& file) { ReadOptionsFile(file.string()); }

}  // namespace

const fuzz::Driver fuzz::kDriver{"input.lopt", fuzz::StartProgramModel, WriteSeeds, Read};
