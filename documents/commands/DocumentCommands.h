#pragma once
// The set-up document commands of the File menu: open, save, save as, view, the save-changes
// question, and the checks and questions around reading a document. A document that does not
// open leaves the open work, its name and its flags as they were, so that Save never writes
// over a file that did not open; a save changes the name and the flags only after the file was
// written completely.

#include <optional>
#include <string>

#include "documents/commands/DocumentCommandHost.h"

inline constexpr const char* kOpenDocumentFilter =
    "ORSO++ files (*.zad)|*.zad|ORSO files (*.vrz)|*.vrz|All files (*.*)|*.*";
inline constexpr const char* kSaveDocumentFilter = "ORSO++ files (*.zad)|*.zad";
inline constexpr const char* kAttentionCaption = "\"ORSO++\" -  Attention!";

// "Save changes in file?" while the set-up is modified: Yes saves under a chosen name and asks
// again until the save succeeded; returns win::IDCANCEL (2) or win::IDNO (7).
int AskSaveChanges(DocumentCommandHost& host);

// File > Open: the question, the dialog, then the reading. True when a document was opened.
bool CmFileOpen(DocumentCommandHost& host);
// A document picked in the recent-files list (not added to the list again).
bool OpenNamedFile(DocumentCommandHost& host, const std::string& path);
// Reads DocumentState.documentPath by its version line (current versions by the set-up reader,
// versions 4 and 5 by the old-format reader and then offered for saving). True on success.
bool OpenSetupFile(DocumentCommandHost& host);

// Saves under the document's name (asking for one while unnamed); true when written. A file
// that another program wrote since this one opened or saved it is replaced only when the user
// says Yes (the default is No).
bool CmFileSave(DocumentCommandHost& host);
// Writes the set-up (WriteSetupFile in the mode); when the file cannot be made at the path,
// tells cannotOpenText, when writing it fails, "Writing Error!" (each with the file and the
// system's reason) and returns false.
bool WriteSetupFileTelling(DocumentCommandHost& host, const std::string& path, int mode,
                           const char* cannotOpenText);
// Asks for a name (the document's name without extension proposed) and saves; true when
// written.
bool CmFileSaveAs(DocumentCommandHost& host);
// The save dialog of the documents with the path proposed (without its extension); the chosen
// path, none on Cancel. Nothing else changes.
std::optional<std::string> AskDocumentName(DocumentCommandHost& host, std::string proposed);
// A document written under a new name: it goes into the recent-files list (unless it came from
// there) and its folder is where the documents' dialog opens next.
void RememberDocumentName(DocumentCommandHost& host);
// Shows the document's file in a text window.
void CmFileView(DocumentCommandHost& host);
// The RF-optimisation log takes the document's name with "_RFopt.fit".
void CmMakeRfFitName();

// Kinds of attached file a document names.
enum AttachedFileKind { kAttachedConfiguration = 0, kAttachedOptions = 1 };
// Tells the user when the attached file is not named or does not exist; a missing file's
// name becomes "???".
void CheckAttachedFile(DocumentCommandHost& host, const std::string& folder, std::string& name,
                       AttachedFileKind kind);
