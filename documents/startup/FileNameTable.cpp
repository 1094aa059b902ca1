#include "documents/startup/FileNameTable.h"

#include <array>

#include "documents/setup/SetupFolders.h"
#include "physics/FileNameEntries.h"
#include "physics/reactions/FissionBarrierTable.h"

namespace {

// What a slot's first text is built on; the barrier-table slots take the names the barrier
// tables are read from.
enum class Base { kNone, kWork, kInstallation, kBarrierTable };

struct SlotRow {
  int slot;
  std::size_t capacity;  // characters of a fixed-size slot with its end; 0 for a free text
  Base base;
  const char* text;      // joined to the base folder directly (folders end with '/')
};

constexpr std::size_t kFolderCapacity = 260;

// Slots 15 to 81 with their first contents, in slot order.
constexpr SlotRow kSlotRows[] = {
    {kSlotCurvedDegraderFile, 0, Base::kNone, "no attached file!"},
    {kSlotCustomDegraderFile, 0, Base::kNone, "no attached file!"},
    {kSlotHelpFile, 0, Base::kInstallation, "doc/index.md"},
    {kSlotPeakSearchHelpFile, 0, Base::kInstallation, "doc/utilities.md"},
    // The pictures of the picture window: the program's own drawings, compiled into it.
    {19, 0, Base::kNone, ":/pictures/two-stage-fragment-separator.svg"},
    {20, 0, Base::kNone, ":/pictures/wedge-fragment-separator.svg"},
    {21, 0, Base::kNone, ":/pictures/achromatic-fragment-separator.svg"},
    {22, 0, Base::kNone, ":/pictures/gas-filled-separator.svg"},
    {23, 0, Base::kNone, ":/pictures/rf-deflector-separator.svg"},
    {24, 0, Base::kNone, ":/pictures/recoil-mass-spectrometer.svg"},
    {25, 0, Base::kNone, ":/pictures/velocity-filter.svg"},
    {kSlotTwinsolPicture, 0, Base::kNone, ":/pictures/two-solenoids.svg"},
    {kSlotLevelsPicture, 0, Base::kInstallation, "bin/levels4.bmp"},
    {kSlotEdPicture, 0, Base::kNone, ":/pictures/electrostatic-deflector.svg"},
    {kSlotFitConstraintsPicture, 0, Base::kNone, ":/pictures/transport-constraints.svg"},
    {kSlotCalibrationFolder, kFolderCapacity, Base::kWork, "calibrations"},
    {kSlotEfficiencyFolder, kFolderCapacity, Base::kWork, "calibrations"},
    {kSlotExcitationFolder, kFolderCapacity, Base::kWork, "CrossSections"},
    {kSlotDegraderFolder, kFolderCapacity, Base::kWork, "degrader"},
    {kSlotConfigurationFolder, kFolderCapacity, Base::kWork, "config"},
    {kSlotOptionsFolder, kFolderCapacity, Base::kWork, "options"},
    {kSlotDatabaseFolder, kFolderCapacity, Base::kInstallation, "bin"},
    {kSlotDocumentsFolder, kFolderCapacity, Base::kWork, "files"},
    {kSlotSpectraFolder, kFolderCapacity, Base::kWork, "spectra"},
    {kSlotCrossSectionsFolder, kFolderCapacity, Base::kWork, "CrossSections"},
    {kSlotFitLogFolder, kFolderCapacity, Base::kWork, "results"},
    {kSlotBatchFolder, kFolderCapacity, Base::kWork, "results"},
    {kSlotOptimizationLogFolder, kFolderCapacity, Base::kWork, "results"},
    {kSlotRayTracingFolder, kFolderCapacity, Base::kWork, "files/MOTER"},
    {kSlotDefaultConfiguration, 0, Base::kNone, "VEDR/FragSepDefault.lcn"},
    {kSlotDefaultOptions, 0, Base::kNone, kDefaultOptionsFileName},
    {kSlotMassExcessFile, 0, Base::kNone, "ame2020.vur"},
    {kSlotIsomerDatabaseFile, 0, Base::kNone, "isomer.dbf"},
    {kSlotIonizationFile, 0, Base::kInstallation, "bin/ionization.csv"},
    {kSlotUserFissionBarrierFile, 0, Base::kBarrierTable, nullptr},
    {kSlotEtfsiFissionBarrierFile, 0, Base::kBarrierTable, nullptr},
    {kSlotFissionBarrier2008File, 0, Base::kBarrierTable, nullptr},
    {kSlotFissionBarrier2015File, 0, Base::kBarrierTable, nullptr},
    {kSlotBetaHalfLifeFile, 0, Base::kInstallation, "bin/beta_halflives.ltime"},
    {kSlotAlphaHalfLifeFile, 0, Base::kInstallation, "bin/alpha_halflives.ltime"},
    {kSlotBranchingFile, 0, Base::kInstallation, "bin/branching_ratio.lbase"},
    {kSlotDataFitLog, 0, Base::kNone, "ORSO_net.fit"},
    {kSlotDataFitMinimumLog, 0, Base::kNone, "ORSO_min.fit"},
    {kSlotBatchResultFile, 0, Base::kNone, "batch_file.txt"},
    {kSlotTwoWedgeLog, 0, Base::kNone, "target_wedge.fit"},
    {kSlotRfOptimizationLog, 0, Base::kNone, "RF_optimization.fit"},
    {kSlotTransportInputFile, 0, Base::kNone, "for001.dat"},
    {kSlotTwinsolFile, 0, Base::kNone, "twinsol_origin.twnsl"},
    {kSlotIsolCatcherFile, 0, Base::kNone, "catcher_origin.isol"},
    {kSlotGammaResultsFile, 0, Base::kNone, "isomer_gamma_ray.gamma"},
    {kSlotEvaporationFile, 0, Base::kNone, "no file"},
    {kSlotExcitationFunctionFile, 0, Base::kNone, "exfunc.lexf"},
    {kSlotRayFile, 0, Base::kNone, "MC_ORSO.ray"},
    {kSlotFoilFile, 0, Base::kNone, "empty.foil"},
    {kSlotIntersectionFile, 0, Base::kNone, ".motsec"},
    {kSlotTraceFile, 0, Base::kNone, ".motrace"},
    {kSlotIsotopeListFile, 0, Base::kNone, ""},
    {kSlotOutsideRaysFile, 0, Base::kNone, ""},
    {kSlotFacilityMassFile, 0, Base::kNone, ""},
    {kSlotImplantedListFile, 0, Base::kNone, ""},
    {kSlotErrorMeanFile, 0, Base::kNone, ""},
    {kSlotUserDatabaseFile, 0, Base::kNone, ""},
    {kSlotConfigurationTitle, 50, Base::kNone, ""},
    {kSlotOptionsTitle, 50, Base::kNone, ""},
    {kSlotSetupTitle, 100, Base::kNone, "***"},
    {kSlotIsoTableFile, 0, Base::kNone, "table2016.iso"},
    {kSlotDecayModeListFile, 0, Base::kNone, "decay_mode2012.isolist"},
};

// Slots 49 .. 52 hold the tables of the barrier models 4, 3, 5 and 6.
std::string BarrierTableName(int slot) {
  constexpr int kModelOfSlot[] = {4, 3, 5, 6};
  return FissionBarrierTableFileName(kModelOfSlot[slot - kSlotUserFissionBarrierFile]);
}

std::size_t CapacityOf(int slot) {
  for (const SlotRow& row : kSlotRows)
    if (row.slot == slot) return row.capacity;
  return 0;
}

struct FileNameTableState {
  std::array<std::string, kLastFileNameSlot + 1> texts;
  StartKind startKind = StartKind::Default;
};

FileNameTableState& Table() {
  static FileNameTableState table;
  return table;
}

bool IsSlot(int slot) { return slot >= kFirstFileNameSlot && slot <= kLastFileNameSlot; }

}  // namespace

StartFlagsRecord StartFlags;
int WorkInROOT = 0;

std::string FileNameText(int slot) {
  switch (slot) {
    case kSlotWorkFolder: return UserWorkFolder();
    case kSlotDegraderFolder: return DegraderFolder();
    case kSlotDocumentsFolder: return LastFolderUsed();
    case kSlotDefaultOptions: return DefaultOptionsFileName();
    case kSlotEvaporationFile: return EvaporationInitialSetFile();
    default: return IsSlot(slot) ? Table().texts[static_cast<std::size_t>(slot)] : std::string();
  }
}

void SetFileNameText(int slot, std::string_view text) {
  if (!IsSlot(slot)) return;
  std::string value(text);
  if (const std::size_t capacity = CapacityOf(slot); capacity > 0 && value.size() >= capacity)
    value.resize(capacity - 1);
  switch (slot) {
    case kSlotWorkFolder: SetUserWorkFolder(value); break;
    case kSlotDegraderFolder: SetDegraderFolder(value); break;
    case kSlotDocumentsFolder: SetLastFolderUsed(value); break;
    case kSlotDefaultOptions: SetDefaultOptionsFileName(value); break;
    case kSlotEvaporationFile: SetEvaporationInitialSetFile(value); break;
    default: Table().texts[static_cast<std::size_t>(slot)] = std::move(value); break;
  }
}

StartKind GetStartKind() { return Table().startKind; }

void SetStartKind(StartKind kind) { Table().startKind = kind; }

void RecordCommandLine(int argc, const char* const* argv) {
  SetFileNameText(kSlotInstallationFolder, argc > 0 && argv[0] ? argv[0] : "");
  const std::string startFile = argc > 1 && argv[1] ? argv[1] : "";
  SetFileNameText(kSlotStartFile, startFile);
  SetStartKind(StartKindFromArgument(startFile));
}

std::string WorkFolderPath(std::string_view relative) { return UserWorkFolder() + std::string(relative); }

std::string InstallationFolderPath(std::string_view relative) {
  return FileNameText(kSlotInstallationFolder) + std::string(relative);
}

void FillFileNameTable() {
  for (const SlotRow& row : kSlotRows) {
    switch (row.base) {
      case Base::kNone: SetFileNameText(row.slot, row.text); break;
      case Base::kWork: SetFileNameText(row.slot, WorkFolderPath(row.text)); break;
      case Base::kInstallation: SetFileNameText(row.slot, InstallationFolderPath(row.text)); break;
      case Base::kBarrierTable: SetFileNameText(row.slot, BarrierTableName(row.slot)); break;
    }
  }
}

void FreeFileNameTable() {
  SetUserWorkFolder({});
  for (const SlotRow& row : kSlotRows) Table().texts[static_cast<std::size_t>(row.slot)].clear();
  // The entries of the core back to their fresh-start values.
  SetDegraderFolder({});
  SetLastFolderUsed({});
  SetDefaultOptionsFileName(kDefaultOptionsFileName);
  SetEvaporationInitialSetFile("no file");
}

void ResetFileNameTable() {
  FreeFileNameTable();
  Table() = {};
  StartFlags = {};
  WorkInROOT = 0;
}
