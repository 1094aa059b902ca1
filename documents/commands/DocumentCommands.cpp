#include "documents/commands/DocumentCommands.h"

#include <algorithm>
#include <climits>

#include "documents/commands/CalculationInputs.h"
#include "documents/commands/CommandMessages.h"
#include "documents/commands/DocumentState.h"
#include "documents/setup/OldFormatFile.h"
#include "documents/setup/FileVersion.h"
#include "documents/setup/SetupDocument.h"
#include "documents/setup/SetupFile.h"
#include "documents/setup/SetupIo.h"
#include "documents/startup/FileNameTable.h"
#include "documents/options/OptionsFile.h"
#include "models/CSfile.h"
#include "physics/Globals.h"
#include "physics/Paths.h"
#include "platform/win/FileReplacement.h"
#include "platform/win/UserFileReading.h"
#include "settings/MechanismOptions.h"
#include "transport/CalcListOperations.h"
#include "transport/IsomerList.h"
#include "transport/ReactionSelection.h"
#include "transport/RunState.h"
#include "transport/records/CalcList.h"

namespace {

constexpr const char* kNotOrsoFileCaption = "This is not Orso's file!";
constexpr const char* kOldVersionRefusal =
    "ORSO++ doesn't support old\nORSO version (2&&3) files!\nSorry.. Try to use the ORSO "
    "\"classic\" code";
constexpr const char* kConvertQuestion = "Do you want to convert the\n\rfile into ORSO++ format ???";
constexpr const char* kConvertCaption = "This is \"classic\" ORSO file";
constexpr int kFirstCurrentMajor = 6;       // read by the set-up reader
constexpr int kFirstOldFormatMajor = 4;     // 4 and 5: the old-format reader
constexpr int kRepeatBelowVersion = 904000;  // results older than 9.4.0 are recalculated
constexpr int kFirstMaterialMechanism = 9;   // 9 to 11: secondary reactions in materials
constexpr int kRecalculationPauseMs = 1000;
constexpr const char* kSaveResultsQuestion =
    "The calculated results are not saved in the file.\nSave them in file?";
constexpr const char* kReplaceOtherWorkQuestion =
    "Another program has changed this document since it was opened or saved here.\n\n"
    "Replace it with the set-up shown here? What the other program wrote is then lost.\n\n"
    "No keeps the file as the other program left it; Save As can write this set-up under "
    "another name.";

// The documents' dialog opens in the documents folder until a file is chosen in it.
void OpenInDocumentsFolder(win::FileDialogData& data) {
  if (data.initialFolder.empty()) data.initialFolder = FileNameText(kSlotDocumentsFolder);
}

// The questions about results stored by the document (step after a successful read).
void AskAboutStoredResults(DocumentCommandHost& host, int packedVersion) {
  if (CalcList.Last() < 0) return;
  if (packedVersion < kRepeatBelowVersion) {
    if (AskQuestion(host, "This file has been\n\rcreated by the old\n\rversion of the code",
            "Repeat calculations???", win::MB_YESNO) != win::IDYES) {
      return;
    }
    int zMin = INT_MAX, zMax = INT_MIN, nMin = INT_MAX, nMax = INT_MIN;
    for (int i = 0; i <= CalcList.Last(); ++i) {
      const Ccalc* record = CalcList.At(i);
      zMin = std::min(zMin, record->GetZ());
      zMax = std::max(zMax, record->GetZ());
      nMin = std::min(nMin, record->GetN());
      nMax = std::max(nMax, record->GetN());
    }
    SetupDocument.highestCorner.Set(zMax, nMax, zMax);
    SetupDocument.lowestCorner.Set(zMin, nMin, zMin);
    host.SendCommand(kCmClearAllRates);
    host.PostCommandAfterPause(kCmPreviousArea, kRecalculationPauseMs);
    return;
  }
  bool materialResults = false;
  for (int i = 0; i <= CalcList.Last(); ++i) {
    materialResults = materialResults ||
                      CalcList.At(i)->GetReactionMechanism() >= kFirstMaterialMechanism;
  }
  if (materialResults &&
      AskQuestion(host,
          "This file contains fragments\n\rproduced in materials(wedges).\n\rThey won't be "
          "plotted until\n\rnew transmission calculations\n\rare performed.\n\r",
          "Clear all calculations???", win::MB_YESNO) == win::IDYES) {
    host.SendCommand(kCmClearAllRates);
  }
}

// Reads the set-up of an open file by its version; false when the file is refused. Nothing is
// cleared before the version has been accepted.
bool ReadByVersion(DocumentCommandHost& host, SetupFileReader& in, const std::string& path,
                   const FileVersion& version) {
  if (version.Major() < kFirstOldFormatMajor) {
    ShowError(host, kOldVersionRefusal, path);
    return false;
  }
  ClearAllCalculations();
  UserCrossSectionList.Clear();
  host.ClosePhysicalCalculator();
  const int result = version.Major() >= kFirstCurrentMajor
                         ? ReadSetupFile(in, kSetupModeDocument, version.Pack(), true)
                         : ReadOldFormatFile(in, kSetupModeDocument, version.Major());
  if (result < 0) return false;
  EnsureMainReactionSelected();  // a stored selection without the stored mechanism gains it
  return true;
}

}  // namespace

int AskSaveChanges(DocumentCommandHost& host) {
  // A calculation changes no setting, but the document stores its results: results that would
  // be lost are asked about in their own words.
  while (DocumentModified || CalcList.HasUnsavedResults()) {
    const char* question = DocumentModified ? "Save changes in file?" : kSaveResultsQuestion;
    // Cancel is the default answer: Enter (or a run without a user) changes nothing.
    const int answer = AskQuestion(host, question, kAttentionCaption,
                           win::MB_YESNOCANCEL | win::MB_DEFBUTTON3);
    if (answer == win::IDCANCEL) return win::IDCANCEL;
    if (answer != win::IDYES) return win::IDNO;
    CmFileSaveAs(host);
  }
  return win::IDNO;
}

bool CmFileOpen(DocumentCommandHost& host) {
  if (AskSaveChanges(host) == win::IDCANCEL) return false;
  win::FileDialogData& data = DocumentState.documentDialog;
  data.filter = kOpenDocumentFilter;
  OpenInDocumentsFolder(data);
  if (!win::ChooseFileToOpen(host.Owner(), data)) return false;
  const std::string previousPath = DocumentState.documentPath;
  const bool previousUnnamed = DocumentState.unnamed;
  DocumentState.documentPath = data.fileName;
  DocumentState.unnamed = false;
  if (OpenSetupFile(host)) {
    StoreFolderOfPath(DocumentState.documentPath);
    return true;
  }
  DocumentState.documentPath = previousPath;
  DocumentState.unnamed = previousUnnamed;
  return false;
}

bool OpenNamedFile(DocumentCommandHost& host, const std::string& path) {
  const std::string previousPath = DocumentState.documentPath;
  const bool previousUnnamed = DocumentState.unnamed;
  DocumentState.documentPath = path;
  DocumentState.unnamed = false;
  DocumentState.openedFromRecentList = true;
  if (OpenSetupFile(host)) return true;
  DocumentState.documentPath = previousPath;
  DocumentState.unnamed = previousUnnamed;
  return false;
}

bool OpenSetupFile(DocumentCommandHost& host) {
  const std::string path = DocumentState.documentPath;
  const bool fromRecentList = DocumentState.openedFromRecentList;
  DocumentState.openedFromRecentList = false;
  std::string refusal;
  std::optional<SetupFileReader> in = SetupFileReader::Open(path, &refusal);
  if (!in) {
    ShowReadError(host, "Can't open file!", path, refusal);
    return false;
  }
  std::string firstLine;
  in->ReadLine(firstLine);
  const std::optional<FileVersion> version = VersionOfLine(firstLine);
  if (version && version->Major() >= kFirstCurrentMajor) {
    if (const std::optional<std::string> refusal = OverlongLineRefusal(*in)) {
      ShowError(host, *refusal, path);
      return false;
    }
  }
  if (!version || !ReadByVersion(host, *in, path, *version)) {
    // A file without a version line is told what its first line must hold.
    ShowError(host, version ? path : path + "\n\n" + VersionLineRule(), kNotOrsoFileCaption);
    return false;
  }

  if (!fromRecentList) host.AddRecentFile(path);
  DocumentState.unnamed = false;
  DocumentState.documentOnDisk = StampOfFile(path);
  // A document whose values were refused, or whose lines were not all read or settings not all
  // given, holds others in their place (a new document's): it is not its file any more, and Save
  // asks before it writes them.
  DocumentModified = SetupIo.toldOfLastRead > 0;
  CalcList.NoteResultsSaved();  // the results are the file's
  AskAboutStoredResults(host, version->Pack());

  RebuildIsomerList();
  CurrentNucleus.Assign(SettingFragment);
  if (MechanismOptions.checkConfigurationFiles) {
    CheckAttachedFile(host, FileNameText(kSlotConfigurationFolder), SetupDocument.configuration,
                      kAttachedConfiguration);
  }
  if (MechanismOptions.checkOptionFiles) {
    CheckAttachedFile(host, OptionsFolder(), SetupDocument.optionsFile, kAttachedOptions);
  }
  SetConfigurationTitle(SetupDocument.configuration);
  SetOptionsTitle(SetupDocument.optionsFile);
  MechanismOptions.reactionSelection |= 1 << MechanismOptions.reaction;
  // The results read stand on the set-up as the document opened (or on none, when they went).
  NoteInputsOfResults();
  host.SendCommand(kCmIsoTableChanged);
  host.UpdateTitle();
  host.UpdateChargeStateGadget();

  if (version->Major() < kFirstCurrentMajor &&
      AskQuestion(host, kConvertQuestion, kConvertCaption, win::MB_YESNOCANCEL) == win::IDYES) {
    CmFileSaveAs(host);
  }
  return true;
}

void CheckAttachedFile(DocumentCommandHost& host, const std::string& folder, std::string& name,
                       AttachedFileKind kind) {
  const bool configuration = kind == kAttachedConfiguration;
  if (name == kNoFileName) {
    if (configuration) {
      ShowError(host, "Configuration file name is absent in the VRZ-file!",
            "Load a configuration file now and save after the VRZ-file");
    } else {
      ShowError(host, "Option file name is absent in the VRZ-file!",
            "Load an option file now and save after VRZ-file");
    }
    return;
  }
  std::string path = name;
  AppendPath(path, folder);
  if (win::IsReadablePlainFile(path)) return;
  ShowError(host,
        configuration ? "Configuration file indicated in the VRZ-file is absent!"
                      : "Option file indicated in the VRZ-file is absent!",
        path);
  name = kNoFileName;
}

bool WriteSetupFileTelling(DocumentCommandHost& host, const std::string& path, int mode,
                           const char* cannotOpenText) {
  if (!win::CanCreateFileAt(path)) {
    ShowWriteError(host, cannotOpenText, path);
    return false;
  }
  if (WriteSetupFile(path, mode) < 0) {
    ShowWriteError(host, "Writing Error!", path);
    return false;
  }
  return true;
}

bool CmFileSave(DocumentCommandHost& host) {
  if (DocumentState.unnamed) return CmFileSaveAs(host);
  const std::string path = DocumentState.documentPath;
  // Two programs on one document: the second Save must not replace the first one's without a
  // word. No, the default (Enter, a run without a user), writes nothing.
  const std::optional<DocumentFileStamp>& onDisk = DocumentState.documentOnDisk;
  if (onDisk && onDisk->file == path && ChangedSinceStamped(*onDisk) &&
      AskQuestion(host, kReplaceOtherWorkQuestion, path, win::MB_YESNO | win::MB_DEFBUTTON2) != win::IDYES) {
    return false;
  }
  const bool written = WriteSetupFileTelling(host, path, kSetupModeDocument, "Can't open ORSO file!");
  if (written) {
    DocumentState.unnamed = false;
    DocumentState.documentOnDisk = StampOfFile(path);
    DocumentModified = false;
    CalcList.NoteResultsSaved();
  }
  host.UpdateTitle();
  return written;
}

std::optional<std::string> AskDocumentName(DocumentCommandHost& host, std::string proposed) {
  win::FileDialogData& data = DocumentState.documentDialog;
  RemoveExtension(proposed);
  data.fileName = proposed;
  data.filter = kSaveDocumentFilter;
  OpenInDocumentsFolder(data);
  if (!win::ChooseFileToSave(host.Owner(), data)) return std::nullopt;
  return data.fileName;
}

void RememberDocumentName(DocumentCommandHost& host) {
  if (!DocumentState.openedFromRecentList) host.AddRecentFile(DocumentState.documentPath);
  StoreFolderOfPath(DocumentState.documentPath);
}

bool CmFileSaveAs(DocumentCommandHost& host) {
  const std::optional<std::string> chosen = AskDocumentName(host, DocumentState.documentPath);
  if (!chosen) return false;
  // The new name holds only once the file is written: a failed save keeps the old name.
  const std::string previousPath = DocumentState.documentPath;
  const bool previousUnnamed = DocumentState.unnamed;
  DocumentState.documentPath = *chosen;
  DocumentState.unnamed = false;
  if (!CmFileSave(host)) {
    DocumentState.documentPath = previousPath;
    DocumentState.unnamed = previousUnnamed;
    host.UpdateTitle();
    return false;
  }
  RememberDocumentName(host);
  return true;
}

void CmFileView(DocumentCommandHost& host) {
  if (DocumentState.unnamed) {
    ShowError(host, "Can't open a result file!", "It's necessary to Save a Config-File before!");
    return;
  }
  host.ShowTextFile(DocumentState.documentPath);
}

void CmMakeRfFitName() {
  if (DocumentState.unnamed) return;
  SetFileNameText(kSlotRfOptimizationLog,
                  FileTitle(DocumentState.documentPath, false) + "_RFopt.fit");
}
