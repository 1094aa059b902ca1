// Writes the package of user files into the installation folder: the program INI that a new
// user folder starts from, the default option file and the default configuration, all as the
// program writes them after a fresh start, and an example set-up document whose line is tuned
// with the installation's data files, so that a first calculation gives rates at once.

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "datasets/ConverterMain.h"
#include "documents/options/OptionsFile.h"
#include "documents/setup/SetupDocument.h"
#include "documents/setup/SetupFile.h"
#include "documents/setup/SetupIo.h"
#include "documents/startup/FileNameTable.h"
#include "documents/startup/ModelStartup.h"
#include "documents/startup/StartupStages.h"
#include "documents/startup/WorkFolder.h"
#include "platform/misc/ProgramFolder.h"
#include "platform/win/Profile.h"
#include "separator/Block.h"
#include "separator/BlockLine.h"
#include "separator/BlockWedge.h"
#include "separator/BlockWien.h"
#include "separator/LineOptics.h"
#include "transport/SettingFragmentTuning.h"

namespace fs = std::filesystem;

namespace {

// An empty work folder for the start-up: no option file of an earlier run is read.
class EmptyWorkFolder {
 public:
  EmptyWorkFolder() {
    std::string pattern = (fs::temp_directory_path() / "orso-package-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
    path_ = pattern;
  }
  ~EmptyWorkFolder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  std::string Folder() const { return path_.string() + "/"; }

 private:
  fs::path path_;
};

// The set-up writer names the file in its "File =" line as it is given the path (the reader keeps
// the line only to write it anew): the package's set-up files are written from the installation
// folder under their names in the package, so that no copy shows the folder of the machine that
// built it.
class InInstallationFolder {
 public:
  explicit InInstallationFolder(const fs::path& installation) : previous_(fs::current_path()) {
    fs::current_path(installation);
  }
  ~InInstallationFolder() {
    std::error_code ignored;
    fs::current_path(previous_, ignored);
  }
  InInstallationFolder(const InInstallationFolder&) = delete;
  InInstallationFolder& operator=(const InInstallationFolder&) = delete;

 private:
  fs::path previous_;
};

fs::path PreparedFile(const fs::path& installation, const std::string& relative) {
  const fs::path file = installation / relative;
  fs::create_directories(file.parent_path());
  fs::remove(file);
  return file;
}

void Require(bool written, const fs::path& file) {
  if (!written) throw std::runtime_error("cannot write " + file.string());
}

// The set-up file of the mode (document or configuration) at its place in the package.
void WritePackageSetupFile(const fs::path& installation, const std::string& relative, int mode) {
  PreparedFile(installation, relative);
  const InInstallationFolder here(installation);
  Require(WriteSetupFile(relative, mode) == 1, installation / relative);
}

// The example's aluminium degrader in the wedge block [micron]: 42S keeps about 80 % of its
// rate while the rate of everything else falls some fifty times.
constexpr double kExampleDegraderMicron = 200;

// The field of the example's Wien filter [kV/m], which the tuning keeps (it sets the magnetic
// field for the velocity). The set-up file holds both fields with six decimals: the 0.01 kV/m
// that a tuning starts from needs some 0.0009 G, which comes back from the file up to 0.1 % off,
// and the filter's rigidity with it. At 10 kV/m (about 0.9 G) the file keeps the tuning to
// 1e-6, and the filter's dispersion stays below 0.01 mm/%.
constexpr double kExampleWienField_kVPerM = 10;

// The block whose image the wedge's angle scan and angle formulae judge: the focal-plane
// detector, the first layer behind the second dipole. (A wedge that names itself would judge
// the beam at the wedge, where no wedge angle changes the image.)
BLOCK* FocalPlaneDetectorAfter(const BLOCK& wedge) {
  bool behindDipole = false;
  for (BLOCK* b = wedge.GetNext(); b; b = b->GetNext()) {
    if (b->GetType() == kBlockDipole) behindDipole = true;
    if (behindDipole && b->IsMatter()) return b;
  }
  return nullptr;
}

// The model started on the installation's data files (its bin folder, the INI and the option
// file just written), the degrader put in and the line tuned on the setting fragment.
void TuneExampleLine(const fs::path& installation) {
  const std::string folder = installation.string() + "/";
  SetFileNameText(kSlotInstallationFolder, folder);
  SetFileNameText(kSlotWorkFolder, folder);
  FillFileNameTable();
  SetProgramBinFolder(installation / "bin");
  NameNuclearDatabases();
  if (StartModel() != 0) throw std::runtime_error("cannot read the data files of " + (installation / "bin").string());
  for (BLOCK* block = BlockLine.first; block; block = block->GetNext()) {
    if (auto* wien = dynamic_cast<BLOCK_Wien*>(block)) wien->E_F = kExampleWienField_kVPerM;
    if (auto* wedge = dynamic_cast<BLOCK_Wedge*>(block)) {
      wedge->SetThicknessInUnit(kExampleDegraderMicron, kMicron);
      BLOCK* detector = FocalPlaneDetectorAfter(*wedge);
      if (!detector) throw std::runtime_error("the example line has no detector behind its second dipole");
      wedge->SetCalculateForBlock(detector);
    }
  }
  if (CalcSettingFragmentTransport() != 1) throw std::runtime_error("cannot tune the example line");
  RecomputeLineOptics();
}

void WritePackage(const fs::path& installation) {
  const EmptyWorkFolder work;
  SetFileNameText(kSlotWorkFolder, work.Folder());
  CreateGlobalObjects();
  SetStartupDefaults();

  const fs::path ini = PreparedFile(installation, kProgramIniName);
  Require(win::WriteFileAtomically(ini, "[Version]\nORSO=" + ProgramVersionText() + "\nWorkInROOT=0\n"),
          ini);
  const fs::path options = PreparedFile(installation, "options/FragSepDefault.lopt");
  Require(WriteOptionsFile(options, true), options);
  WritePackageSetupFile(installation, "config/VEDR/FragSepDefault.lcn", kSetupModeConfiguration);
  TuneExampleLine(installation);
  SetupDocument.title =
      "Example: 48Ca (140 MeV/u) on 9Be (1800 mg/cm2), 200 micron Al degrader, tuned on 42S";
  WritePackageSetupFile(installation, "files/examples/48Ca_9Be_42S.zad", kSetupModeDocument);

  // What the teardown writes goes to the scratch folder, not into the package.
  SetFileNameText(kSlotWorkFolder, work.Folder());
  FillFileNameTable();
  ReleaseGlobalObjects();
  SetFileNameText(kSlotWorkFolder, "");
}

}  // namespace

int main(int argc, char** argv) {
  return RunConverter(argc, argv, 1, "<installation folder>",
                      [](const std::vector<std::string>& arguments) { WritePackage(fs::absolute(arguments[0])); });
}
