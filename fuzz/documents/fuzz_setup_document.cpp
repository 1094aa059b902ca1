// Set-up documents (*.zad, and the old *.vrz by their version line), opened as the File menu
// opens a document picked from the recent list.

#include "documents/commands/DocumentCommands.h"
#include "documents/setup/SetupFile.h"
#include "documents/setup/SetupIo.h"
#include "fuzz/documents/LineOfEveryBlock.h"
#include "fuzz/documents/QuietDocumentHost.h"
#include "fuzz/support/FuzzDriver.h"
#include "fuzz/support/FuzzProgram.h"

namespace {

void WriteSeeds(const std::filesystem::path& folder) {
  WriteSetupFile(folder / "default.zad", kSetupModeDocument);
  AppendOneBlockOfEveryType();
  WriteSetupFile(folder / "every-block.zad", kSetupModeDocument);
}

void Read(const std::filesystem::path& file) {
  QuietDocumentHost host;
  OpenNamedFile(host, file.string());
}

}  // namespace

const fuzz::Driver fuzz::kDriver{"input.zad", fuzz::StartProgramModel, WriteSeeds, Read};
