#include "documents/commands/CalculationInputs.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string_view>
#include <variant>

#include "documents/options/OptionKey.h"
#include "documents/options/OptionKeyTable.h"
#include "documents/setup/CrossSectionSections.h"
#include "documents/setup/SetupFile.h"
#include "documents/setup/SetupIo.h"
#include "documents/startup/FileNameTable.h"
#include "models/CSfile.h"
#include "physics/FormatText.h"
#include "physics/Globals.h"
#include "settings/MechanismOptions.h"

namespace {

// The global sections of a document that no calculation of the results reads.
constexpr std::array<std::string_view, 6> kSectionsNoInput = {"general",         "previous",   "plot",
                                                              "gamma_detection", "MC_options", "Levmar_fit"};

// The option-file sections whose settings the calculations read (most of them the document
// holds too), and the keys of "Display" they read.
constexpr std::array<std::string_view, 20> kInputOptionSections = {
    "Distribution", "Mechanism",   "Velocity",      "Momentum",          "Friedman",       "Convolution", "CSfile",
    "ChargeSuppression", "Evaporation", "EvapAuto",  "Excitation",       "Fusion",         "Fission",
    "CoulombFission",    "AbrasionFission", "FisCS_suppression", "FissionBarrier", "ProtonPickup", "SecReactions",
    "SecTarget"};
constexpr std::array<std::string_view, 4> kInputDisplayKeys = {"ChargeState", "CrossSection_FitFile", "BrhoMaxMean",
                                                               "BrhoMaxMeanLeftRight"};

// The data files the calculations read, by their slots in the file-name table.
constexpr std::array<int, 11> kDataFileSlots = {
    kSlotMassExcessFile,         kSlotUserDatabaseFile,       kSlotIsomerDatabaseFile,
    kSlotIonizationFile,         kSlotUserFissionBarrierFile, kSlotEtfsiFissionBarrierFile,
    kSlotFissionBarrier2008File, kSlotFissionBarrier2015File, kSlotBetaHalfLifeFile,
    kSlotAlphaHalfLifeFile,      kSlotBranchingFile};

template <class Names>
bool Holds(const Names& names, std::string_view name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

bool IsInputOption(const OptionKey& row) {
  return Holds(kInputOptionSections, row.section) || (row.section == "Display" && Holds(kInputDisplayKeys, row.key));
}

std::string OptionValueText(const OptionKey& row) {
  if (const TextTarget* text = std::get_if<TextTarget>(&row.target)) return *text->text;
  return FormatText("%.17g", GetOptionNumber(row));
}

// The inputs the results in the list were calculated from; none before the first note. The main
// window forgets them when it closes: the record watches the line, whose watchers may be gone
// when the program's statics end.
std::unique_ptr<CalculationInputs>& Noted() {
  static std::unique_ptr<CalculationInputs> noted;
  return noted;
}

}  // namespace

CalculationInputs::CalculationInputs() : settings_(SettingsText()) {}

bool CalculationInputs::Differ() const { return line_.LineDiffers() || SettingsText() != settings_; }

std::string CalculationInputs::SettingsText() {
  // The state of a file being read or written stays as it was.
  const SetupIoState io = SetupIo;
  SetupFileWriter out;
  SetupSectionList sections = BuildSectionTable(kPurposeDocument);
  std::erase_if(sections, [](const SetupSection& section) { return Holds(kSectionsNoInput, section.name); });
  WriteSections(out, sections, kSetupModeDocument);
  WriteUserDifferentialSections(out, UserCrossSectionList);
  SetupIo = io;
  std::string text = out.Bytes();
  for (const OptionKey& row : OptionKeyTable())
    if (IsInputOption(row)) text += row.section + "/" + row.key + "=" + OptionValueText(row) + "\n";
  for (const int slot : kDataFileSlots) text += FileNameText(slot) + "\n";
  // What no file holds: the mechanisms selected besides the main one, the points of the
  // distributions in use.
  text += FormatText("selected mechanisms %d, points %d\n", MechanismOptions.reactionSelection, NP);
  return text;
}

void NoteInputsOfResults() {
  Noted().reset();  // the line's watch of the record before goes first
  Noted() = std::make_unique<CalculationInputs>();
}

bool InputsOfResultsChanged() { return !Noted() || Noted()->Differ(); }

void ForgetInputsOfResults() { Noted().reset(); }
