#include "documents/commands/ResultsCommands.h"

#include <filesystem>

#include "documents/commands/CommandMessages.h"
#include "documents/commands/DocumentCommands.h"
#include "documents/commands/DocumentState.h"
#include "documents/commands/ResultsReport.h"
#include "physics/CalculationRun.h"
#include "platform/win/FileReplacement.h"

std::string ResultsPathOf(const std::string& documentPath) {
  // Only the file name's last extension counts: a dot in a folder name is not one.
  std::filesystem::path path(documentPath);
  path.replace_extension("res");
  return path.string();
}

bool CmResultsMake(DocumentCommandHost& host, int kind) {
  DocumentState.resultsPath.clear();
  if (DocumentState.unnamed) {
    ShowError(host, "It's necessary to Save the File before!", "Can't open transmission result file!");
    CmFileSaveAs(host);
    if (DocumentState.unnamed) return false;
  }
  const std::string path = ResultsPathOf(DocumentState.documentPath);
  // The report lets events through when it asks for Esc: a command that would change the results
  // it walks is refused meanwhile.
  const CalculationRun run(host.Owner());
  if (run.Refused()) return false;
  // The name beside the document may have come with it, as a link to another file: the results
  // take the name itself and leave that file alone.
  if (!win::WriteFileAtomically(path, WriteResultsReport(DocumentState.documentPath, kind),
                                win::LinkAtName::kReplaced)) {
    ShowWriteError(host, "Can't open transmission result file!", path);
    return false;
  }
  DocumentState.resultsPath = path;
  host.ShowStatus("Results written to " + path);
  return true;
}

void CmResultsView(DocumentCommandHost& host, int kind) {
  if (CmResultsMake(host, kind)) host.ShowTextFile(DocumentState.resultsPath);
}

void CmResultsPrint(DocumentCommandHost& host, int kind) {
  if (CmResultsMake(host, kind)) host.PrintTextFile(DocumentState.resultsPath);
}
