// Configurations (*.lcn): the separator line, loaded as File > Configuration > Load does.

#include "documents/commands/DocumentState.h"
#include "documents/commands/SettingsFileCommands.h"
#include "documents/setup/SetupFile.h"
#include "documents/setup/SetupIo.h"
#include "fuzz/documents/LineOfEveryBlock.h"
#include "fuzz/documents/QuietDocumentHost.h"
#include "fuzz/support/FuzzDriver.h"
#include "fuzz/support/FuzzProgram.h"

namespace {

void WriteSeeds(const std::filesystem::path& folder) {
  WriteSetupFile(folder / "default.lcn", kSetupModeConfiguration);
  // The first file is written before this call, which extends the current line; in the other order
  // both seeds would hold the same blocks.
  AppendOneBlockOfEveryType();
  WriteSetupFile(folder / "every-block.lcn", kSetupModeConfiguration);
}

void Read(const std::filesystem::path& file) {
  QuietDocumentHost host;
  // LoadConfigurationFile is handed no path, so the name has to be stored here before the call.
  DocumentState.configurationName = file.string();
  LoadConfigurationFile(host);
}

}  // namespace

const fuzz::Driver fuzz::kDriver{"input.lcn", fuzz::StartProgramModel, WriteSeeds, Read};
