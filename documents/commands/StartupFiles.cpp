#include "documents/commands/StartupFiles.h"

#include "documents/commands/DocumentCommands.h"
#include "documents/commands/DocumentState.h"
#include "documents/commands/SettingsFileCommands.h"
#include "transport/RunState.h"

void LoadStartupFiles(DocumentCommandHost& host, StartKind kind, const std::string& startFile) {
  if (kind != StartKind::SetupDocument) {
    DocumentState.loadDefaultOptions = true;
    LoadOptionsFile(host);
  }
  if (kind != StartKind::SetupDocument && kind != StartKind::Configuration) {
    DocumentState.loadDefaultConfiguration = true;
    CmLoadConfiguration(host);
  }
  DocumentModified = false;
  if (kind == StartKind::SetupDocument) {
    DocumentState.loadDefaultOptions = false;
    DocumentState.loadDefaultConfiguration = false;
    DocumentState.documentPath = startFile;
    DocumentState.unnamed = false;
    if (!OpenSetupFile(host)) {
      // A start document that does not open leaves an unnamed set-up: Save asks for a name.
      DocumentState.documentPath.clear();
      DocumentState.unnamed = true;
    }
  } else if (kind == StartKind::Configuration) {
    DocumentState.loadDefaultConfiguration = false;
    DocumentState.configurationName = startFile;
    LoadConfigurationFile(host);
  }
}
