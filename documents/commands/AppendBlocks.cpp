#include "documents/commands/AppendBlocks.h"

#include "documents/commands/CommandMessages.h"
#include "documents/commands/DocumentCommands.h"
#include "documents/commands/DocumentState.h"
#include "documents/setup/FileVersion.h"
#include "documents/setup/SetupDocument.h"
#include "documents/setup/SetupFile.h"
#include "separator/BlockCible.h"
#include "separator/BlockLine.h"
#include "separator/BlockWalk.h"
#include "transport/RunState.h"

namespace {

constexpr int kFirstAppendableMajor = 6;

}  // namespace

std::vector<BLOCK*> AppendPointCandidates() {
  std::vector<BLOCK*> blocks;
  for (BLOCK* block = BlockLine.stripper; block; block = NextActiveBlock(block)) {
    blocks.push_back(block);
  }
  return blocks;
}

bool CmAppendBlocks(DocumentCommandHost& host) {
  win::FileDialogData& data = DocumentState.documentDialog;
  data.filter = kAppendFilter;
  if (!win::ChooseFileToOpen(host.Owner(), data)) return false;
  const std::string path = data.fileName;
  std::string refusal;
  std::optional<SetupFileReader> in = SetupFileReader::Open(path, &refusal);
  if (!in) {
    ShowReadError(host, "Can't open file!", path, refusal);
    return false;
  }
  std::string firstLine;
  in->ReadLine(firstLine);
  const std::optional<FileVersion> version = VersionOfLine(firstLine);
  if (!version) {
    ShowError(host, path + "\n\n" + VersionLineRule(), "This is not Orso's file!");
    return false;
  }
  if (version->Major() < kFirstAppendableMajor) {
    ShowError(host, "ORSO++ cannot append blocks\nfrom old versions of the code!\nSorry.. ", path);
    return false;
  }
  if (const std::optional<std::string> refusal = OverlongLineRefusal(*in, BuildBlockStructure().size())) {
    ShowError(host, *refusal, path);
    return false;
  }
  BLOCK* after = nullptr;
  if (!host.ChooseAppendPoint(after)) return false;
  host.ClosePhysicalCalculator();

  // The other file's "general" section names its own title and attached files; the document
  // keeps its own.
  const std::string title = SetupDocument.title;
  const std::string configuration = SetupDocument.configuration;
  const std::string optionsFile = SetupDocument.optionsFile;
  const int result = ReadAppendBlocks(*in, after, version->Pack());
  SetupDocument.title = title;
  SetupDocument.configuration = configuration;
  SetupDocument.optionsFile = optionsFile;
  if (result < 0) {
    ShowError(host, "ORSO++ didn't append blocks\nbecause ... No blocks!", path);
    return false;
  }
  DocumentModified = true;
  return true;
}
