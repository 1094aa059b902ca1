/*
 * Runs the ordinary load commands at program start: each function first puts its flags, path or
 * name into the shared DocumentState, then calls a loader that is handed only the host.
 */
#include "documents/commands/StartupFiles.h"

#include "documents/commands/DocumentCommands.h"
#include "documents/commands/DocumentState.h"
#include "documents/commands/SettingsFileCommands.h"
#include "transport/RunState.h"

void LoadStartupDefaults(DocumentCommandHost& host, StartKind kind) {
  if (kind != StartKind::SetupDocument) {
    DocumentState.loadDefaultOptions = true;
    LoadOptionsFile(host);
  }
  // A start on a configuration still gets the default options above, but its own configuration
  // comes later from OpenStartFile.
  if (kind != StartKind::SetupDocument && kind != StartKind::Configuration) {
    DocumentState.loadDefaultConfiguration = true;
    CmLoadConfiguration(host);
  }
  // Cleared last, so that no change flagged during the loads above remains.
  DocumentModified = false;
}

void OpenStartFile(DocumentCommandHost& host, StartKind kind, const std::string& startFile) {
  if (kind == StartKind::SetupDocument) {
    DocumentState.loadDefaultOptions = false;
    DocumentState.loadDefaultConfiguration = false;
    // Path and unnamed flag are set before the open, so a failure has to undo both.
    DocumentState.documentPath = startFile;
    DocumentState.unnamed = false;
    if (!OpenSetupFile(host)) {
      // Save must not write over a file that did not open: the set-up stays unnamed.
      DocumentState.documentPath.clear();
      DocumentState.unnamed = true;
      host.UpdateTitle();
    }
  } else if (kind == StartKind::Configuration) {
    DocumentState.loadDefaultConfiguration = false;
    DocumentState.configurationName = startFile;
    // Called directly, not through CmLoadConfiguration, which would first ask about saving
    // changes.
    LoadConfigurationFile(host);
  }
}
