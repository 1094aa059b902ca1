#include "documents/startup/WorkFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "documents/setup/FileVersion.h"
#include "documents/startup/FileNameTable.h"
#include "platform/misc/ProgramFolder.h"
#include "platform/misc/UserFolders.h"
#include "platform/win/MessageBox.h"
#include "platform/win/Profile.h"
#include "platform/win/UserFileReading.h"

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kVersionTextCapacity = 50;

// Why the last SetUpWorkFolder found no work folder (empty after a success).
std::string workFolderFailure;

bool OpensForReading(const fs::path& file) { return win::IsReadablePlainFile(file); }

// Opening for appending creates a missing file, as the first start in a writable
// installation does. It does not wait: a pipe (or anything else but a plain file) at the name
// is no INI file and must not hold up the start.
bool OpensForAppending(const fs::path& file) {
  const int descriptor = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0666);
  if (descriptor < 0) return false;
  struct stat status {};
  const bool plain = ::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode);
  ::close(descriptor);
  return plain;
}

// The installation INI: flags 1 to 3 and WorkInROOT.
void ExamineInstallationIni(const fs::path& ini) {
  StartFlags.programIniMissing = !OpensForReading(ini);
  StartFlags.userFolderFromOlderVersion = false;
  WorkInROOT = 0;
  StartFlags.installationIniWritable = OpensForAppending(ini);
  if (StartFlags.installationIniWritable)
    WorkInROOT = win::GetPrivateProfileInt("Version", "WorkInROOT", 0, ini) != 0 ? 1 : 0;
  StartFlags.workInInstallation = StartFlags.installationIniWritable && WorkInROOT == 1;
}

// The user INI of a user work folder: a first run (flag 1) or one written by an older
// version (flag 4; the build number does not count).
void ExamineUserIni(const fs::path& ini) {
  StartFlags.programIniMissing = !OpensForReading(ini);
  if (StartFlags.programIniMissing) return;
  const FileVersion program = FileVersion::Unpack(kSetupVersionPacked);
  const std::string stored = win::GetPrivateProfileString("Version", "ORSO", program.Text(),
                                                          kVersionTextCapacity, ini);
  StartFlags.userFolderFromOlderVersion =
      program.PackNoBuild() > FileVersion::Parse(stored).PackNoBuild();
}

int CopyIfCopied(const fs::path& source, const fs::path& target, bool overwrite) {
  return MyCopyFile(source, target, overwrite) ? 1 : 0;
}

// Whether the folder, its links followed, lies in `root` (links followed too).
bool LiesInside(const fs::path& folder, const fs::path& root) {
  std::error_code error;
  const fs::path real = fs::weakly_canonical(folder, error);
  if (error) return false;
  const fs::path realRoot = fs::weakly_canonical(root, error);
  if (error) return false;
  const auto [rootEnd, realEnd] = std::mismatch(realRoot.begin(), realRoot.end(), real.begin(), real.end());
  return rootEnd == realRoot.end() || (std::next(rootEnd) == realRoot.end() && rootEnd->empty());
}

}  // namespace

const std::vector<const char*>& PackageRootFiles() {
  static const std::vector<const char*> files = {kProgramIniName};
  return files;
}

const std::vector<PackageRow>& PackageTable() {
  static const std::vector<PackageRow> rows = {
      {"bin",
       {"discovery.iso", "table2016.iso", "table2014.iso", "discovery_lab.iso", "welcome.iso",
        "empty.iso", "discovery_lab.isolist", "decay_mode2012.isolist", "welcome.isolist",
        "branching_ratio.lbase", "hfb8.vur", "hfb9.vur", "hfb17.vur", "ktuy.vur", "AME2003.vur",
        "AME2012.vur", "tuyy.vur", "AME2011+GXPF1B.vur", "AME2011+GXPF1B5.vur", "Kestrel95.vur",
        "zero.vur", "ame2020.vur"}},
      {"bin/QAMT_mass",
       {"SKMS.vur", "SKP.vur", "SLY4.vur", "SV-MIN.vur", "UNEDF0.vur", "UNEDF1.vur"}},
      {"calibrations", {}},
      {"config", {}},
      {"config/VEDR", {"FragSepDefault.lcn"}},
      {"CrossSections", {}},
      {"degrader", {"ach.degra"}},
      {"files", {"twinsol_init.twnsl", "ETADON.etacha"}},
      {"files/examples", {"48Ca_9Be_42S.zad"}},
      {"files/MOTER", {"default.dem", "default.mag", "default.opt"}},
      {"options", {"FragSepDefault.lopt"}},
      {"spectra", {}},
      {"results", {}},
  };
  return rows;
}

std::string InstallationFolder() {
  fs::path bin = ProgramBinFolder().lexically_normal();
  if (bin.filename().empty()) bin = bin.parent_path();
  std::string folder = bin.parent_path().string();
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder;
}

const std::string& WorkFolderFailureText() { return workFolderFailure; }

std::string ProgramVersionText() { return FileVersion::Unpack(kSetupVersionPacked).Text(); }

int InstallUserFolder(bool overwrite) {
  const fs::path installation = FileNameText(kSlotInstallationFolder);
  const fs::path work = FileNameText(kSlotWorkFolder);
  std::error_code error;
  if (work.empty() || fs::equivalent(work, installation, error)) return 0;
  MyCreateDirectory(work);
  int copied = 0;
  for (const char* name : PackageRootFiles())
    copied += CopyIfCopied(installation / name, work / name, overwrite);
  for (const PackageRow& row : PackageTable()) {
    MyCreateDirectory(work / row.folder);
    if (!LiesInside(work / row.folder, work)) continue;  // a link out of the user folder
    for (const char* name : row.files)
      copied += CopyIfCopied(installation / row.folder / name, work / row.folder / name, overwrite);
  }
  return copied;
}

int SetUpWorkFolder() {
  workFolderFailure.clear();
  StartFlags.noWorkFolder = false;
  const std::string installation = InstallationFolder();
  SetFileNameText(kSlotInstallationFolder, installation);
  ExamineInstallationIni(fs::path(installation) / kProgramIniName);

  int result = 0;
  if (StartFlags.workInInstallation) {
    SetFileNameText(kSlotWorkFolder, installation);
  } else {
    const std::string documents = GetMyDocumentsDir();
    const std::string work = (documents.empty() ? std::string("~/Documents") : documents) + "/ORSO/";
    const std::string problem =
        documents.empty() ? "there is no home folder ($HOME is not set or names no folder)" : FolderCreationProblem(work);
    if (!problem.empty()) {
      workFolderFailure = "It is impossible to create\n" + work + " directory!\nReason: " + problem +
                          ".\nContact to ORSO++'s authors";
      SetFileNameText(kSlotWorkFolder, installation);
      StartFlags.noWorkFolder = true;
      return -1;
    }
    SetFileNameText(kSlotWorkFolder, work);
    ExamineUserIni(fs::path(work) / kProgramIniName);
    // Only missing files, on a first run as on every other: a lost or unreadable INI must not
    // cost the user the configurations, options and examples edited since.
    if (!StartFlags.userFolderFromOlderVersion) result = InstallUserFolder(false);
  }
  FillFileNameTable();
  return result;
}

int UpdateUserFilesFromPackage() {
  std::string caption = "Overwrite ORSO++ package files?";
  std::string text = "Do you want to replace already existent ORSO++ package files\nin the work folder\n" +
                     FileNameText(kSlotWorkFolder) + "?";
  if (StartFlags.userFolderFromOlderVersion) {
    caption = "New version. " + caption;
    text = "New ORSO++ version has been installed in this computer.\n" + text;
  }
  const int answer =
      win::MessageBox(nullptr, text, caption, win::MB_YESNOCANCEL | win::MB_ICONQUESTION);
  if (answer == win::IDCANCEL) return -1;
  const int copied = InstallUserFolder(answer == win::IDYES);
  if (copied > 0) {
    char report[512];
    std::snprintf(report, sizeof report, "%d files have been copied to the directory\n%s", copied,
                  FileNameText(kSlotWorkFolder).c_str());
    win::MessageBox(nullptr, report, "Request has been completed", win::MB_OK | win::MB_ICONINFORMATION);
  }
  return copied;
}
