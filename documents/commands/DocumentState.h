#pragma once
// What the File menu keeps between its commands: the current document's path and whether it
// has a name yet, the configuration and option file in use, the start-up flags of the default
// files, and one file-dialog record per kind of file, so that each dialog reopens where that
// kind was last used. The set-up's own texts (the comment, the
// names a document attaches) are SetupDocument's; the modified flag is DocumentModified.

#include <optional>
#include <string>

#include "documents/commands/DocumentFileStamp.h"
#include "platform/win/FileChoice.h"
#include "platform/win/MainWindowCommands.h"

// "???": no file named.
inline constexpr const char* kNoFileName = "???";

struct DocumentStateRecord {
  std::string documentPath;          // the set-up document; empty while unnamed
  bool unnamed = true;               // the document has no file name yet
  // Its file as this program last opened or saved it; none before.
  std::optional<DocumentFileStamp> documentOnDisk;
  std::string configurationName;     // relative to the configuration folder when in it
  std::string optionsName;           // relative to the options folder when in it
  std::string resultsPath;           // the report last written; empty after a failed one
  bool openedFromRecentList = false;  // the document being opened was picked in that list
  bool loadDefaultConfiguration = false;  // start-up: the next load takes the default file
  bool loadDefaultOptions = false;        // start-up: the next load takes the default file

  win::FileDialogData documentDialog;
  win::FileDialogData configurationDialog;
  win::FileDialogData optionsDialog;
  win::FileDialogData curvedProfileDialog;
  win::FileDialogData customProfileDialog;
  win::FileDialogData transportDialog;  // outside optics files to import
};

extern DocumentStateRecord DocumentState;

// Fresh state: unnamed, no names, each dialog record with its flags and default extension
// (the folders are filled from the file-name table when a dialog first opens).
void ResetDocumentState();

// The document's path, or "noname" while it has none (logs of the fits).
std::string DocumentNameOrNoname();

// The configuration and option names shown on the setup panel: without folder and extension.
std::string ConfigurationTitle();
std::string OptionsTitle();
void SetConfigurationTitle(const std::string& name);
void SetOptionsTitle(const std::string& name);
