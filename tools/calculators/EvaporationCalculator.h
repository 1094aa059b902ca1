#pragma once
// The evaporation calculator without its window: the excitation window of a compound nucleus
// taken from the fusion table, the lowest Z of the cascade, the names of the three output
// files, the arguments of the de-excitation run, and the texts of its result fields read from
// the run unchanged. Cross sections [mb], energies [MeV].

#include <array>
#include <ctime>
#include <string>

#include "models/ManagementAbrationAblation.h"

// Where the excited nuclei come from.
enum EvaporationCalculatorMode {
  kEvaporateExcitedNucleus = 0,  // "EVAPORATION": a compound nucleus in an excitation window
  kFragmentBeam = 1,             // "ABRASION-ABLATION": the prefragments of the beam
  kInitialSetFromFile = 2,       // an initial set of excited nuclei read from a file
};
// "EVAPORATION", "ABRASION-ABLATION", "File with initial set of excited nuclei".
const char* EvaporationModeName(int mode);

// The ten channels the result rows show (gamma has no column).
inline constexpr int kEvaporationResultChannels = 10;
// "1n", "2n", "1p", "2p", "alpha", "d", "t", "3He", "Fission", "Break-up".
const char* EvaporationChannelHeading(int channel);
bool IsEvaporationChannelOn(int channel);

struct ExcitationWindow {
  double lower = 0;         // [MeV]
  double upper = 0;         // [MeV]
  double crossSection = 0;  // [mb]
};
// The compound nucleus's excitation at the target's exit (lower) and entrance (upper), at
// least 0.2 MeV wide, and the fusion cross section averaged as (entrance + 2 middle + exit) / 4
// (at least 1e-12 mb), from the rows of the fusion table as they stand.
ExcitationWindow ExcitationWindowFromFusionTable();

// min(final Z, initial Z) - 1, or 0 when that minimum is below 2.
int EvaporationLowestZ(int finalZ, int initialZ);
// Whether a typed lowest Z may start a run: 1 .. the initial nucleus's Z.
bool IsValidLowestZ(double lowestZ, int initialZ);

// The three outputs: cross sections, parent-daughter references, fission cross sections.
inline constexpr int kEvaporationOutputs = 3;
using EvaporationOutputPaths = std::array<std::string, kEvaporationOutputs>;

struct EvaporationNamingInput {
  int mode = kEvaporateExcitedNucleus;
  bool fromFile = false;             // mode 2 after a file was loaded
  std::string initialName;           // "48Ca"
  int projectileA = 0, projectileZ = 0;
  int targetA = 0, targetZ = 0;      // the first ingredient of the target material
  std::string initialSetFile;        // path or name of the initial-set file
  std::tm now{};                     // mode 2 without a file
};
// The base name the three endings follow: "f48Ca.l", "04820_00904.l", "<file title>." or
// "file_<month>_<day>_-_<hour>_<minute>.l".
std::string EvaporationOutputBase(const EvaporationNamingInput& input);
// The "CrossSections" folder joined with base + "cs", "pd", "fcs".
EvaporationOutputPaths EvaporationOutputPathsOf(const std::string& base);
// A derived output path that names an existing file other than one of the calculator's own
// caches (endings "lcs", "lpd", "lfcs"): the user is asked before it is replaced.
bool AskBeforeReplacing(const std::string& path);

// The run of the calculator: mode 0 evaporates the initial nucleus (run mode 1), mode 1 the
// prefragments of the beam (run mode 0), mode 2 the initial set of the file (run mode 3).
struct EvaporationRunInput {
  int mode = kEvaporateExcitedNucleus;
  int lowestZ = 1;
  std::array<bool, kEvaporationOutputs> write{};
  EvaporationOutputPaths paths;
  ExcitationWindow window;
  int shapeCode = 0;  // 0 Gaussian, 1 rectangle
};
AbrasionAblationRunArguments EvaporationRunArguments(const EvaporationRunInput& input, const Celement& finalNucleus,
                                                     win::HWND owner);

// The texts of the result fields for the final nucleus (" " where nothing is shown).
struct EvaporationResultTexts {
  std::string count;        // number of stored results
  std::string epax;         // mode 1: EPAX 2.15 cross section of the final nucleus
  std::array<std::string, kEvaporationResultChannels> sum;       // row "Sum"
  std::string initialTotal;                                      // "Initial"
  std::string residueTotal;                                      // "Residues"
  bool finalReached = false;
  std::string finalCrossSection;
  std::string initialCrossSection;
  std::array<std::string, kEvaporationResultChannels> parent;    // row "PARENT"
  std::array<std::string, kEvaporationResultChannels> daughter;  // row "DAUGHTER"
  std::string parentSum, daughterSum, parentMax, daughterMax;
  std::string meanExcitation, temperature, fissionExcitation;
  std::string minSeparation;         // minimum separation energy
  std::string minSeparationBarrier;  // minimum of separation energy + Coulomb barrier
  std::string fissionBarrier;        // at L = 0
  bool negativeThreshold = false;
};
// epaxCrossSection: shown in mode 1 only.
EvaporationResultTexts EvaporationResultTextsOf(ManagementAbrationAblation& run, int finalZ, int finalN, int mode,
                                                double epaxCrossSection);
