/*
 * Builds the state shared by the File menu's commands and gives access to the two titles. The one
 * global record is first filled by the same function that resets it, so a reset brings back the
 * state of the start. The configuration and option titles live in slots of the file-name table
 * instead, so a reset of the record leaves them as they are.
 */
#include "documents/commands/DocumentState.h"

#include "documents/startup/FileNameTable.h"
#include "physics/Paths.h"

namespace {

// Existing files only, no read-only box, overwriting asked for (the document dialogs).
constexpr unsigned kDocumentDialogFlags = win::OFN_FILEMUSTEXIST | win::OFN_PATHMUSTEXIST |
                                          win::OFN_HIDEREADONLY | win::OFN_OVERWRITEPROMPT;

win::FileDialogData DialogData(const char* extension) {
  win::FileDialogData data;
  data.flags = kDocumentDialogFlags;
  data.defaultExtension = extension;
  return data;
}

DocumentStateRecord FreshDocumentState() {
  DocumentStateRecord state;
  state.documentDialog = DialogData("zad");
  state.configurationDialog = DialogData("lcn");
  state.optionsDialog = DialogData("lopt");
  state.curvedProfileDialog = DialogData("degra");
  state.customProfileDialog = DialogData("custom");
  // Optics input files often have no extension: none is added to a typed name.
  state.transportDialog = DialogData("");
  return state;
}

}  // namespace

DocumentStateRecord DocumentState = FreshDocumentState();

// Replaces the whole record, so the dialogs' remembered places and the stamp of the document's
// file go too.
void ResetDocumentState() { DocumentState = FreshDocumentState(); }

std::string DocumentNameOrNoname() {
  return DocumentState.unnamed ? std::string("noname") : DocumentState.documentPath;
}

std::string ConfigurationTitle() { return FileNameText(kSlotConfigurationTitle); }
std::string OptionsTitle() { return FileNameText(kSlotOptionsTitle); }

void SetConfigurationTitle(const std::string& name) {
  SetFileNameText(kSlotConfigurationTitle, FileTitle(name, false));
}

void SetOptionsTitle(const std::string& name) {
  SetFileNameText(kSlotOptionsTitle, FileTitle(name, false));
}
