// The program INI file (zidova.ini): folders, files, program values and outside links.

#include "documents/startup/ProgramSettingsFile.h"
#include "documents/startup/WorkFolder.h"
#include "fuzz/support/FuzzDriver.h"
#include "fuzz/support/FuzzProgram.h"
#include "platform/misc/ProgramFolder.h"

namespace {

void WriteSeeds(const std::filesystem::path& folder) {
  WriteProgramSettings();
  fuzz::CopySeed(UserIniPath(), folder, "user.ini");
  fuzz::CopySeed(ProgramBinFolder().parent_path() / kProgramIniName, folder, "package.ini");
}

void Read(const std::filesystem::path& file) { ReadProgramSettingsFile(file); }

}  // namespace

const fuzz::Driver fuzz::kDriver{kProgramIniName, fuzz::StartProgramModel, WriteSeeds, Read};
