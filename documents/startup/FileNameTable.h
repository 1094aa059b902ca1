#pragma once
// The program's table of file names and folders: how the program was started, the work and
// installation folders, the default and last-used files, the folders in which the file dialogs
// of each kind open, and the title texts. One global table, filled once at start-up
// (SetUpWorkFolder, WorkFolder.h) and read and changed by every part of the program through
// the slot numbers below.
//
// Folders end without a separator, except the work and installation folders, which end with
// '/'. An empty text slot holds no file. Slots whose value the calculation core keeps in an
// entry of its own read and write that entry, so every slot has one value: 12 the user work
// folder, 37 the last folder used (physics/FileNameEntries.h), 33 the degrader folder
// (documents/setup/SetupFolders.h), 45 the default option file, 65 the initial-set file of the
// evaporation calculator.

#include <string>
#include <string_view>

#include "documents/startup/StartKind.h"

enum FileNameSlot : int {
  kSlotStartFile = 11,           // the command-line argument (StartKind not Default)
  kSlotWorkFolder = 12,          // the user work folder
  kSlotInstallationFolder = 13,  // the folder of the program's bin folder
  kSlotCurvedDegraderFile = 15,  // current curved-degrader profile of the wedge editors
  kSlotCustomDegraderFile = 16,  // current custom-shape degrader file
  kSlotHelpFile = 17,            // the manual
  kSlotPeakSearchHelpFile = 18,  // the manual of the peak-search tool
  kSlotFirstSpectrometerPicture = 19,  // 19 .. 25: the seven spectrometer pictures
  kSlotTwinsolPicture = 26,
  kSlotLevelsPicture = 27,
  kSlotEdPicture = 28,
  kSlotFitConstraintsPicture = 29,
  // Folders in which the file dialogs of a kind open (the dialogs store the user's choice).
  kSlotCalibrationFolder = 30,     // "*.cal"
  kSlotEfficiencyFolder = 31,      // "*.eff"
  kSlotExcitationFolder = 32,      // "*.exfunc"
  kSlotDegraderFolder = 33,        // "*.degra", "*.custom"
  kSlotConfigurationFolder = 34,   // "*.lcn"
  kSlotOptionsFolder = 35,         // "*.lopt"
  kSlotDatabaseFolder = 36,        // the installation's bin: isomer database, mass tables
  kSlotDocumentsFolder = 37,       // set-up documents, text results, most utility files
  kSlotSpectraFolder = 38,         // spectra, contours, gamma files
  kSlotCrossSectionsFolder = 39,   // cross-section and evaporation files
  kSlotFitLogFolder = 40,
  kSlotBatchFolder = 41,
  kSlotOptimizationLogFolder = 42,  // RF and two-wedge optimisation logs
  kSlotRayTracingFolder = 43,      // files of the outside ray-tracing program
  // Default and last-used files (names relative to the folder of their kind, or paths).
  kSlotDefaultConfiguration = 44,  // relative to slot 34
  kSlotDefaultOptions = 45,        // relative to slot 35
  kSlotMassExcessFile = 46,        // in the work folder's "bin"
  kSlotIsomerDatabaseFile = 47,    // in the installation's "bin"
  kSlotIonizationFile = 48,
  kSlotUserFissionBarrierFile = 49,  // 49 .. 52: the barrier tables of models 4, 3, 5, 6
  kSlotEtfsiFissionBarrierFile = 50,
  kSlotFissionBarrier2008File = 51,
  kSlotFissionBarrier2015File = 52,
  kSlotBetaHalfLifeFile = 53,
  kSlotAlphaHalfLifeFile = 54,
  kSlotBranchingFile = 55,
  kSlotDataFitLog = 56,
  kSlotDataFitMinimumLog = 57,
  kSlotBatchResultFile = 58,
  kSlotTwoWedgeLog = 59,
  kSlotRfOptimizationLog = 60,
  kSlotTransportInputFile = 61,
  kSlotTwinsolFile = 62,
  kSlotIsolCatcherFile = 63,
  kSlotGammaResultsFile = 64,
  kSlotEvaporationFile = 65,
  kSlotExcitationFunctionFile = 66,
  kSlotRayFile = 67,
  kSlotFoilFile = 68,
  kSlotIntersectionFile = 69,      // last file of the ray-tracing program, ".motsec" for none
  kSlotTraceFile = 70,             // ".motrace" for none
  kSlotIsotopeListFile = 71,       // empty until chosen
  kSlotOutsideRaysFile = 72,
  kSlotFacilityMassFile = 73,
  kSlotImplantedListFile = 74,
  kSlotErrorMeanFile = 75,
  kSlotUserDatabaseFile = 76,      // the user mass database; empty: none
  kSlotConfigurationTitle = 77,
  kSlotOptionsTitle = 78,
  kSlotSetupTitle = 79,
  kSlotIsoTableFile = 80,
  kSlotDecayModeListFile = 81,
};

inline constexpr int kFirstFileNameSlot = 11;
inline constexpr int kLastFileNameSlot = 81;

// The text of a slot (empty for a slot without file and for numbers outside 11..81).
std::string FileNameText(int slot);
// Sets a slot; fixed-size slots (the dialog folders and the titles) keep at most their size
// less one characters. Numbers outside 11..81 are ignored.
void SetFileNameText(int slot, std::string_view text);

// How the program was started (from the command line).
StartKind GetStartKind();
void SetStartKind(StartKind kind);
// The command line: the program path (argv[0], as given) into slot 13 until the work folder is
// set up, and argv[1], when given, as the start file (unchanged) with its start kind.
void RecordCommandLine(int argc, const char* const* argv);

// The start-up flags that the work-folder set-up leaves for the later stages.
struct StartFlagsRecord {
  bool programIniMissing = false;           // the program INI of the folder in use did not open
  bool workInInstallation = false;          // the installation folder is the work folder
  bool installationIniWritable = false;     // the installation's INI opened for appending
  bool userFolderFromOlderVersion = false;  // the user INI names an older version
  // No work folder could be made: slot 12 names the installation only as a stand-in, and no
  // settings file may be written there (the process ends at once).
  bool noWorkFolder = false;
};
extern StartFlagsRecord StartFlags;

// The "WorkInROOT" key of the installation INI as used (0 or 1).
extern int WorkInROOT;

// Slots 15 to 81 with their first texts, built on the work folder (slot 12) and the
// installation folder (slot 13).
void FillFileNameTable();
// Empties slot 12 and slots 15 to 81 (slots 11 and 13 stay for the application object).
void FreeFileNameTable();
// Every slot empty, start kind Default, flags cleared, WorkInROOT 0 (tests).
void ResetFileNameTable();

// Paths in the program's folders: the work folder and the installation folder joined with a
// relative path.
std::string WorkFolderPath(std::string_view relative);
std::string InstallationFolderPath(std::string_view relative);
