#include "documents/commands/SettingsFileCommands.h"

#include "documents/commands/CommandMessages.h"
#include "documents/commands/DocumentCommands.h"
#include "documents/commands/DocumentState.h"
#include "documents/options/OptionsFile.h"
#include "documents/setup/OldFormatFile.h"
#include "documents/setup/FileVersion.h"
#include "documents/setup/SetupDocument.h"
#include "documents/setup/SetupFile.h"
#include "documents/setup/SetupFolders.h"
#include "documents/setup/SetupIo.h"
#include "documents/startup/FileNameTable.h"
#include "documents/startup/ProfileFileChoice.h"
#include "documents/startup/ProgramSettingsFile.h"
#include "physics/FileNameEntries.h"
#include "physics/Paths.h"
#include "physics/SoundFiles.h"
#include "platform/win/UserFileReading.h"
#include "platform/win/WriteFailure.h"
#include "transport/CalcListOperations.h"

namespace {

constexpr const char* kOldConfigurationRefusal =
    "ORSO++ doesn't support old\nORSO version files!\nSorry.. Try to use the ORSO \"classic\" "
    "code";
constexpr int kFirstCurrentMajor = 6;
constexpr int kFirstOldFormatMajor = 4;

std::string ConfigurationFolder() { return FileNameText(kSlotConfigurationFolder); }

// A name relative to the folder becomes a path in it.
std::string InFolder(const std::string& name, const std::string& folder) {
  std::string path = name;
  AppendPath(path, folder);
  return path;
}

// A path in the folder becomes relative to it; others stay full paths.
std::string RelativeToFolder(const std::string& path, const std::string& folder) {
  std::string name = path;
  RemovePathPrefix(name, folder);
  return name;
}

void OpenInFolder(win::FileDialogData& data, const std::string& folder) {
  if (data.initialFolder.empty()) data.initialFolder = folder;
}

// The save dialog proposes the current name without extension in its folder.
void ProposeName(win::FileDialogData& data, const std::string& folder, const std::string& name) {
  std::string proposed = name == kNoFileName ? std::string() : name;
  RemoveExtension(proposed);
  const FileDialogPaths paths = FillFileDialogPaths(folder, proposed);
  data.fileName = paths.fileName;
  if (!paths.initialFolder.empty()) data.initialFolder = paths.initialFolder;
  OpenInFolder(data, folder);
}

void ChooseProfileFile(DocumentCommandHost& host, win::FileDialogData& data, const char* filter,
                       bool save, int slot, bool& chosen) {
  chosen = false;
  data.filter = filter;
  OpenInFolder(data, DegraderFolder());
  const bool ok = save ? win::ChooseFileToSave(host.Owner(), data)
                       : win::ChooseFileToOpen(host.Owner(), data);
  if (!ok) return;
  SetFileNameText(slot, data.fileName);
  chosen = true;
}

}  // namespace

bool CmLoadConfiguration(DocumentCommandHost& host) {
  if (AskSaveChanges(host) == win::IDCANCEL) return false;
  const std::string previousName = DocumentState.configurationName;
  if (DocumentState.loadDefaultConfiguration) {
    DocumentState.loadDefaultConfiguration = false;
    DocumentState.configurationName = FileNameText(kSlotDefaultConfiguration);
  } else {
    win::FileDialogData& data = DocumentState.configurationDialog;
    data.filter = kLoadConfigurationFilter;
    OpenInFolder(data, ConfigurationFolder());
    if (!win::ChooseFileToOpen(host.Owner(), data)) return false;
    DocumentState.configurationName = data.fileName;
  }
  if (LoadConfigurationFile(host)) return true;
  DocumentState.configurationName = previousName;
  return false;
}

bool LoadConfigurationFile(DocumentCommandHost& host) {
  const std::string folder = ConfigurationFolder();
  const std::string path = InFolder(DocumentState.configurationName, folder);
  std::string refusal;
  std::optional<SetupFileReader> in = SetupFileReader::Open(path, &refusal);
  if (!in) {
    ShowReadError(host, "Can't open file!", path, refusal);
    return false;
  }
  std::string firstLine;
  in->ReadLine(firstLine);
  const std::optional<FileVersion> version = VersionOfLine(firstLine);
  if (version && version->Major() < kFirstOldFormatMajor) {
    ShowError(host, kOldConfigurationRefusal, path);
    return false;
  }
  if (!version) {
    ShowError(host, path + "\n\n" + VersionLineRule(), "This is not ORSO's file!");
    PlaySoundFile("blin.wav", win::SND_ASYNC);
    return false;
  }
  if (version->Major() >= kFirstCurrentMajor) {
    if (const std::optional<std::string> refusal = OverlongLineRefusal(*in)) {
      ShowError(host, *refusal, path);
      return false;
    }
  }
  // The comment starts from the file's first line, which its "Title" then replaces: a
  // configuration without one names its version. A refused file leaves the comment as it was.
  SetupDocument.title = firstLine.substr(0, kTitleCapacity);
  ClearAllCalculations();
  host.ClosePhysicalCalculator();
  if (version->Major() >= kFirstCurrentMajor) {
    ReadSetupFile(*in, kSetupModeConfiguration, version->Pack(), true);
  } else {
    ReadOldFormatFile(*in, kSetupModeConfiguration, version->Major());
  }

  DocumentState.configurationName = RelativeToFolder(path, folder);
  SetupDocument.configuration = DocumentState.configurationName;
  SetConfigurationTitle(DocumentState.configurationName);
  host.SendCommand(kCmRefreshAll);
  host.SendCommand(kCmIsoTableChanged);
  host.UpdateChargeStateGadget();
  if (version->Major() < kFirstCurrentMajor &&
      win::MessageBox(host.Owner(), "Do you want to convert the\n\rfile into ORSO++ format ???",
                      "This is \"classic\" ORSO file",
                      win::MB_YESNOCANCEL | win::MB_ICONQUESTION) == win::IDYES) {
    CmSaveConfiguration(host);
  }
  return true;
}

bool CmSaveConfiguration(DocumentCommandHost& host) {
  host.EditComments(SetupDocument.title);
  const std::string folder = ConfigurationFolder();
  win::FileDialogData& data = DocumentState.configurationDialog;
  ProposeName(data, folder, DocumentState.configurationName);
  data.filter = kSaveConfigurationFilter;
  if (!win::ChooseFileToSave(host.Owner(), data)) return false;
  const std::string path = InFolder(data.fileName, folder);
  if (!WriteSetupFileTelling(host, path, kSetupModeConfiguration, "Can't open configuration file!")) return false;
  DocumentState.configurationName = RelativeToFolder(path, folder);
  SetupDocument.configuration = DocumentState.configurationName;
  SetConfigurationTitle(DocumentState.configurationName);
  host.SendCommand(kCmMechanismChanged);
  return true;
}

void CmViewConfiguration(DocumentCommandHost& host) {
  win::FileDialogData& data = DocumentState.configurationDialog;
  data.filter = kLoadConfigurationFilter;
  OpenInFolder(data, ConfigurationFolder());
  if (!win::ChooseFileToOpen(host.Owner(), data)) return;
  host.ShowTextFile(data.fileName);
  DocumentState.configurationName = RelativeToFolder(data.fileName, ConfigurationFolder());
}

bool LoadOptionsFile(DocumentCommandHost& host) {
  const bool atStartup = DocumentState.loadDefaultOptions;
  std::string name;
  if (atStartup) {
    name = DefaultOptionsFileName();
  } else {
    win::FileDialogData& data = DocumentState.optionsDialog;
    data.filter = kLoadOptionsFilter;
    OpenInFolder(data, OptionsFolder());
    if (!win::ChooseFileToOpen(host.Owner(), data)) return false;
    name = data.fileName;
  }
  const std::string path = ResolveOptionsPath(name).string();
  if (win::IsReadablePlainFile(path)) {
    ReadOptionsFile(path);
    DocumentState.optionsName = RelativeToFolder(path, OptionsFolder());
    SetupDocument.optionsFile = DocumentState.optionsName;
    SetOptionsTitle(DocumentState.optionsName);
    if (atStartup) {
      DocumentState.loadDefaultOptions = false;
    } else {
      host.SendCommand(kCmSetupChanged);
    }
    host.SendCommand(kCmMechanismChanged);
    host.SendCommand(kCmIsoTableChanged);
    host.UpdateChargeStateGadget();
    return true;
  }
  // The first run after installation makes the default option file as a matter of course.
  const bool quietFirstRun = atStartup && StartFlags.programIniMissing;
  if (!quietFirstRun) ShowError(host, path, "Can't open file!");
  if (!atStartup) return false;

  // Start-up without a default option file: "default.lopt" is made of the options in force.
  DocumentState.loadDefaultOptions = false;
  std::string created = kCreatedOptionsFileName;
  AppendPath(created, OptionsFolder());
  SetDefaultOptionsFileName(created);
  WriteProgramSettings();
  if (WriteOptionsFile(std::filesystem::path(created), true)) {
    DocumentState.optionsName = RelativeToFolder(created, OptionsFolder());
    SetupDocument.optionsFile = DocumentState.optionsName;
    SetOptionsTitle(DocumentState.optionsName);
    if (!quietFirstRun) ShowInformation(host, created, "The file has been created");
    return true;
  }
  ShowInformation(host, win::WriteFailureText("", created), "The file has NOT been created");
  return false;
}

bool CmSaveOptions(DocumentCommandHost& host) {
  win::FileDialogData& data = DocumentState.optionsDialog;
  ProposeName(data, OptionsFolder(), DocumentState.optionsName);
  data.filter = kSaveOptionsFilter;
  if (!win::ChooseFileToSave(host.Owner(), data)) return false;
  if (!WriteOptionsFile(std::filesystem::path(data.fileName), true)) {
    ShowWriteError(host, "Writing Error!", data.fileName);
    return false;
  }
  DocumentState.optionsName = RelativeToFolder(data.fileName, OptionsFolder());
  SetupDocument.optionsFile = DocumentState.optionsName;
  SetOptionsTitle(DocumentState.optionsName);
  host.SendCommand(kCmMechanismChanged);
  return true;
}

void CmViewOptions(DocumentCommandHost& host) {
  win::FileDialogData& data = DocumentState.optionsDialog;
  data.filter = kLoadOptionsFilter;
  OpenInFolder(data, OptionsFolder());
  if (win::ChooseFileToOpen(host.Owner(), data)) host.ShowTextFile(data.fileName);
}

void CmCurvedProfileOpenName(DocumentCommandHost& host) {
  ChooseProfileFile(host, DocumentState.curvedProfileDialog, kCurvedProfileFilter, false,
                    kSlotCurvedDegraderFile, CurvedProfileFileChosen);
}

void CmCurvedProfileSaveName(DocumentCommandHost& host) {
  ChooseProfileFile(host, DocumentState.curvedProfileDialog, kCurvedProfileFilter, true,
                    kSlotCurvedDegraderFile, CurvedProfileFileChosen);
}

void CmCustomProfileOpenName(DocumentCommandHost& host) {
  ChooseProfileFile(host, DocumentState.customProfileDialog, kCustomProfileFilter, false,
                    kSlotCustomDegraderFile, CustomShapeFileChosen);
}

void CmCustomProfileSaveName(DocumentCommandHost& host) {
  ChooseProfileFile(host, DocumentState.customProfileDialog, kCustomProfileFilter, true,
                    kSlotCustomDegraderFile, CustomShapeFileChosen);
}
