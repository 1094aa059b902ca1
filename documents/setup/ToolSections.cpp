// The global sections of the identification plot, the gamma detector, the secondary-target
// statistics, the Monte Carlo options with their gates and the optics fit.

#include "documents/setup/ToolSections.h"

#include <array>
#include <cstring>
#include <span>
#include <string>

#include "documents/setup/BlockValueTypes.h"
#include "documents/setup/OptionBoundEntries.h"
#include "documents/setup/SetupDocument.h"
#include "documents/setup/SetupIo.h"
#include "documents/setup/SetupValues.h"
#include "montecarlo/MonteCarloRecords.h"
#include "separator/Block.h"
#include "separator/BlockLine.h"
#include "settings/DisplayOptions.h"
#include "settings/IdentPlotSettings.h"
#include "settings/OptimisationSettings.h"
#include "transport/TransportSettings.h"

namespace {

// Section "plot".
const SetupEntryRow kPlotRows[] = {
    {"Start target", 6, "", "", "", nullptr, nullptr},
    {"Start of TOF", 0, "%s", "", "", nullptr, nullptr},
    {"Stop  of TOF", 0, "%s", "", "", nullptr, nullptr},
    {"dE-detector-1st", 0, "%s", "", "", nullptr, nullptr},
    {"dE-detector-2nd", 0, "%s", "", "", nullptr, nullptr},
    {"TKE-detector", 0, "%s", "", "", nullptr, nullptr},
    {"PlotBrho", 0, "%s", "", "", nullptr, nullptr},
    {"PlotWedge", 0, "%s", "", "", nullptr, nullptr},
    {"X-detector", 0, "%s", "", "", nullptr, nullptr},
    {"Y-detector", 0, "%s", "", "", nullptr, nullptr},
    {"Tilting", 0, "%s", "", "", nullptr, nullptr},
    {"Stopper", 0, "%s", "", "", nullptr, nullptr},
    {"RO_Wedge", 0, "%s", "", "", nullptr, nullptr},
    {"ConditionBlock", 0, "%s", "", "", nullptr, nullptr},
    {"Plot threshold", 2, "%e", "pps", "minimal value for plot scale", "Plots", "threshold"},
    {"Shift of TOF for RF", 2, "%f", "ns", "for dE-TOF plot with RF", nullptr, nullptr},
    {"Fraction of RF trigger", 1, "%d", "", "", "Plots", "HF diviser"},
    {"UseCondition", 1, "%d", "", "", "Plots", "UseCondition"},
    {"TKE_calibration", 14, "", "", "Input PV(0) or CH(1), A, B, dimension", nullptr, nullptr},
};

// Section "gamma_detection".
const SetupEntryRow kGammaDetectionRows[] = {
    {"coef0", 2, "%.6f", "", "", "GammaDetector", "coef0"},
    {"coef1", 2, "%.6f", "", "", "GammaDetector", "coef1"},
    {"coef2", 2, "%.6f", "", "", "GammaDetector", "coef2"},
    {"coef3", 2, "%.6f", "", "", "GammaDetector", "coef3"},
    {"coef4", 2, "%.6f", "", "", "GammaDetector", "coef4"},
    {"area", 2, "%.3f", "cm^2", "", "GammaDetector", "area"},
    {"distance", 2, "%.3f", "cm", "", "GammaDetector", "distance"},
    {"geom_eff", 2, "%.3f", "%", "", "GammaDetector", "geom_eff"},
    {"mode", 1, "%d", "", "0-area,1-dist,2-geom", "GammaDetector", "mode"},
    {"threshold", 2, "%.2f", "keV", "", "GammaDetector", "threshold"},
    {"start", 2, "%.3f", "mks", "", "GammaDetector", "start"},
    {"gate", 2, "%.3f", "mks", "", "GammaDetector", "gate"},
    {"Energy_cell", 2, "%.2f", "keV", "", "GammaDetector", "EnergyCell"},
    {"Refer_GperF", 2, "%.4g", "g/f", "", "GammaDetector", "GammaPerFragment"},
    {"UseGeom", 1, "%d", "", "yes-1, no-0", "GammaDetector", "UseGeom"},
    {"UseEnergy", 1, "%d", "", "yes-1, no-0", "GammaDetector", "UseEnergy"},
};

// Section "sec_target".
const SetupEntryRow kSecTargetRows[] = {
    {"NP2", 1, "%d", "", "Dimension", "SecTarget", "NPforST"},
    {"tertiary", 1, "%d", "", "yes-1, no-0", "SecTarget", "tertiary"},
    {"method", 1, "%d", "", "0-distribution, 1-gauss, 2-d4", "SecTarget", "method"},
    {"threshold", 2, "%.4g", "", "", "SecTarget", "threshold"},
    {"Pr_z0", 1, "%d", "", "", nullptr, nullptr},
    {"Pr_z1", 1, "%d", "", "", nullptr, nullptr},
    {"Pr_n0", 1, "%d", "", "", nullptr, nullptr},
    {"Pr_n1", 1, "%d", "", "", nullptr, nullptr},
    {"Dr_z0", 1, "%d", "", "", nullptr, nullptr},
    {"Dr_z1", 1, "%d", "", "", nullptr, nullptr},
    {"Dr_n0", 1, "%d", "", "", nullptr, nullptr},
    {"Dr_n1", 1, "%d", "", "", nullptr, nullptr},
};

// Section "MC_options".
const SetupEntryRow kMCOptionsRows[] = {
    {"dXsel", 1, "%d", "", "", nullptr, nullptr},
    {"dYsel", 1, "%d", "", "", nullptr, nullptr},
    {"dAZQ_X", 1, "%d", "", "", nullptr, nullptr},
    {"dAZQ_Y", 1, "%d", "", "", nullptr, nullptr},
    {"dVEL_X", 1, "%d", "", "", nullptr, nullptr},
    {"dVEL_Y", 1, "%d", "", "", nullptr, nullptr},
    {"dIso_mode", 1, "%d", "", "", nullptr, nullptr},
    {"strag_ang", 1, "%d", "", "", "MC_options", "strag_ang"},
    {"strag_ene", 1, "%d", "", "", "MC_options", "strag_ene"},
    {"strag_lat", 1, "%d", "", "", "MC_options", "strag_lat"},
    {"MCresolution", 1, "%d", "", "", "MC_options", "resolution"},
    {"XYresolution", 1, "%d", "", "", "MC_options", "XYresolution"},
    {"defect", 1, "%d", "", "", "MC_options", "defect"},
    {"charge", 1, "%d", "", "", "MC_options", "charge"},
    {"loss_reaction", 1, "%d", "", "", "MC_options", "loss_reaction"},
    {"reaction_ang", 1, "%d", "", "", "MC_options", "reaction_ang"},
    {"reaction_mom", 1, "%d", "", "", "MC_options", "reaction_mom"},
    {"HighOrder", 1, "%d", "", "", "MC_options", "HighOrder"},
    {"CS_use", 1, "%d", "", "", "MC_options", "CS_use"},
    {"envelope_show", 1, "%d", "", "", "MC_options", "Envelope_show"},
    {"use_bore", 1, "%d", "", "", "MC_options", "Use_bore"},
    {"XY_orientation", 1, "%d", "", "", "MC_options", "XY_orientation"},
    {"outside_cikl", 1, "%d", "", "", "MC_options", "outside_cikl"},
    {"MC_outside_sigma", 1, "%d", "", "", "MC_options", "outside_sigma"},
    {"AZQ_Xsigma", 2, "%.4f", "", "", "MC_options", "AZQ_Xsigma"},
    {"AZQ_Ysigma", 2, "%.4f", "", "", "MC_options", "AZQ_Ysigma"},
    {"G1_gate", 75, "", "", "", nullptr, nullptr},
    {"G2_gate", 75, "", "", "", nullptr, nullptr},
    {"G3_gate", 75, "", "", "", nullptr, nullptr},
    {"G4_gate", 75, "", "", "", nullptr, nullptr},
    {"G1_component", 76, "", "", "mode,RF_TOF,BP,TOFstart,TOFstop", nullptr, nullptr},
    {"G2_component", 76, "", "", "", nullptr, nullptr},
    {"G3_component", 76, "", "", "", nullptr, nullptr},
    {"G4_component", 76, "", "", "", nullptr, nullptr},
};

// Section "Levmar_fit".
const SetupEntryRow kLevmarFitRows[] = {
    {"Niter", 1, "%d", "", "# iterations", "Levmar", "Niter"},
    {"UseBounds", 1, "%d", "", "yes-1, no-0", "Levmar", "Bounds"},
    {"Example", 1, "%d", "", "0-15", "Levmar", "Example"},
    {"opt0", 2, "%.3e", "", "", nullptr, nullptr},
    {"opt1", 2, "%.3e", "", "", nullptr, nullptr},
    {"opt2", 2, "%.3e", "", "", nullptr, nullptr},
    {"opt3", 2, "%.3e", "", "", nullptr, nullptr},
    {"opt4", 2, "%.3e", "", "", nullptr, nullptr},
};

// "Detector" 0 or "RF      " 1: where the time of flight starts.
TwoChoice TofStartChoice{&IdentPlotSettings.acquisitionStart, 0, 1, "Detector", "RF      "};

// Block words of the plot: at most 4 characters, the X detector 9.
constexpr std::size_t kPlotWordCapacity = 4;
constexpr std::size_t kXDetectorCapacity = 9;

// Finds the storage of a plot key that has no settings name in its row. Rows that carry one, such
// as "Plot threshold", are not listed here and give the empty target. The targets point into
// global records, so they stay valid after the return although the word table itself is local.
SetupTarget PlotTarget(const std::string& key) {
  IdentPlotSettingsRecord& p = IdentPlotSettings;
  // The words have to repeat the keys of kPlotRows letter for letter, the two blanks in "Stop  of
  // TOF" included, since the search below compares whole strings.
  const std::pair<const char*, std::string*> kWords[] = {
      {"Start of TOF", &p.tofStart},
      {"Stop  of TOF", &p.tofStop},
      {"dE-detector-1st", &p.energyLossDetector},
      {"dE-detector-2nd", &p.energyLossDetector2},
      {"TKE-detector", &p.tkeDetector},
      {"PlotBrho", &p.brhoPlot},
      {"PlotWedge", &p.wedgePlot},
      {"Y-detector", &p.yDetector},
      {"Tilting", &p.rangeTilting},
      {"Stopper", &p.rangeStopper},
      {"RO_Wedge", &p.rangeWedge},
      {"ConditionBlock", &p.conditionBlock}};
  for (const auto& [word, text] : kWords)
    if (key == word) return SetupText{text, kPlotWordCapacity};
  // Kept out of the table because its capacity differs: under the common limit of 4 the X
  // detector's text would be cut short of its 9 characters.
  if (key == "X-detector") return SetupText{&p.xDetector, kXDetectorCapacity};
  if (key == "Start target") return &TofStartChoice;
  if (key == "Shift of TOF for RF") return &DisplayOptions.rfTimeOffset;
  if (key == "TKE_calibration") return CalibrationValue(SetupDocument.tkeCalibration);
  // An empty target tells SpecialTarget that the key does not belong here, and it goes on to the
  // next finder.
  return {};
}

// Binds the eight limits of the two rectangles: "Pr_" words go to firstRectangle, "Dr_" words to
// daughters, and the final 0 or 1 picks the first or second limit. "Dr_n1" therefore gives the
// address of daughters.secondN. The other keys of the section have settings names in their rows
// and come back empty.
SetupTarget SecTargetTarget(const std::string& key) {
  DaughterRectangle& first = SecTarget.firstRectangle;
  DaughterRectangle& daughters = SecTarget.daughters;
  const std::pair<const char*, int*> kWindow[] = {{"Pr_z0", &first.firstZ},      {"Pr_z1", &first.secondZ},
                                                  {"Pr_n0", &first.firstN},      {"Pr_n1", &first.secondN},
                                                  {"Dr_z0", &daughters.firstZ}, {"Dr_z1", &daughters.secondZ},
                                                  {"Dr_n0", &daughters.firstN}, {"Dr_n1", &daughters.secondN}};
  for (const auto& [word, value] : kWindow)
    if (key == word) return value;
  return {};
}

// The choices of the Monte Carlo dialog the document keeps, with their last values.
struct McChoiceKey {
  const char* key;
  // Points into the global MCDialogChoices, so an entry bound to it reads and changes the dialog's
  // own record.
  int* value;
  // Inclusive: ToolEntryOf gives the entry the range 0 to this value.
  int last;
};

// One table serves two callers: MonteCarloTarget takes the address from it and ToolEntryOf the
// range, so a choice added here gets both. The array size has to grow with it and must not exceed
// the rows given, because an element without initialiser would have a null key, and comparing a
// string with a null pointer is undefined.
std::array<McChoiceKey, 7> McChoiceKeys() {
  MCDialogChoicesRecord& s = MCDialogChoices;
  return {{{"dXsel", &s.xKind, kLastMcKindRadio},
           {"dYsel", &s.yKind, kLastMcKindRadio},
           {"dAZQ_X", &s.ionX, kLastMcIonChoice},
           {"dAZQ_Y", &s.ionY, kLastMcIonChoice},
           {"dVEL_X", &s.velocityX, kLastMcVelocityChoice},
           {"dVEL_Y", &s.velocityY, kLastMcVelocityChoice},
           {"dIso_mode", &s.mode, kLastMcRunMode}}};
}

// The gate as it is written: validated. A copy is, so that the writer changes nothing (it also
// tells what a refused gate holds while a document is read, before the gates find their blocks).
o_gate ValidatedGate(const o_gate& gate) {
  o_gate checked = gate;
  ValidateMCGate(checked, true);
  return checked;
}

// "%d %d %.4f %.4f": set, mode (of the validated gate), min and max.
SetupBlockValue GateValue(o_gate& gate) {
  return {[&gate]() -> std::optional<SetupValueText> {
            const int mode = ValidatedGate(gate).mode;
            return SetupValueText{PrintfText("%d %d ", gate.set, mode) + ExactNumber("%.4f", gate.min) + " " +
                                  ExactNumber("%.4f", gate.max)};
          },
          [&gate](const char* value, int) {
            // The same text goes to the parser and to the refusal, so both describe the expected
            // form in the same words.
            const std::string expected =
                PrintfText("use (1 or 0), a mode from %d to %d, min and max, min at most max", kGateOff, kGateNot);
            // Two whole numbers and two reals are asked for. When they cannot be had the function
            // returns before touching the gate.
            const auto f = SetupItemsOf(SetupIo.entryKey, value, "iirr", 4, expected);
            if (!f) return;
            const auto [set, mode, min, max] = std::array{(*f)[0], (*f)[1], (*f)[2], (*f)[3]};
            // A mode the program does not know, or bounds that hold nothing, are refused: the
            // gate keeps its own.
            if (!IsSwitch(set) || mode < double{kGateOff} || mode > double{kGateNot} || min > max) {
              // All four items are checked before the first assignment, so a line replaces the
              // gate completely or not at all. Bounds of 5 and 3 are refused because 5 is above 3,
              // while equal bounds pass.
              RefuseSetupValue(SetupIo.entryKey, value, expected);
              return;
            }
            // The casts come after the range check, so the mode being converted is already known
            // to lie between kGateOff and kGateNot.
            gate.set = static_cast<int>(set);
            gate.mode = static_cast<int>(mode);
            gate.min = min;
            gate.max = max;
          }};
}

// "%d %d,%s,%s,%s": kind, RF flag and the names of the block, start and stop blocks.
SetupBlockValue GateComponentValue(o_gate& gate) {
  return {[&gate]() -> std::optional<SetupValueText> {
            const o_gate checked = ValidatedGate(gate);
            const TransPlot_component& c = checked.parameter;
            return SetupValueText{PrintfText("%d %d,%s,%s,%s", c.kind, c.rfFlag,
                                             MCBlockName(c.block, c.references[0]).c_str(),
                                             MCBlockName(c.startBlock, c.references[1]).c_str(),
                                             MCBlockName(c.stopBlock, c.references[2]).c_str())};
          },
          [&gate](const char* value, int) {
            TransPlot_component& c = gate.parameter;
            // The kind and the RF flag, then after a comma the three blocks.
            const char* cursor = value + std::strcspn(value, ",");
            // kMCParameterKinds is a count, so the highest kind accepted is one less.
            const std::string expected = PrintfText(
                "a quantity kind from 0 to %d, the RF flag (1 or 0) and three blocks", kMCParameterKinds - 1);
            // Only the part before the comma is parsed as numbers. The temporary string lives
            // until the call has ended, which is long enough for its c_str().
            const auto f = SetupItemsOf(SetupIo.entryKey, std::string(value, cursor).c_str(), "ii", 2, expected);
            // A head that cannot be parsed ends the reading here, so the old block references
            // survive as well.
            if (!f) return;
            // A kind the program does not know, or an RF flag that is no switch, is refused; the
            // component keeps its own and takes the rest.
            const auto [kind, rf] = std::array{(*f)[0], (*f)[1]};
            const bool knownKind = kind >= 0 && kind < kMCParameterKinds;
            const bool rfSwitch = IsSwitch(rf);
            // The two items are judged apart, unlike those of GateValue. With a known kind and an
            // RF flag of 5, the kind is stored, the old flag stays, one refusal is reported and
            // the blocks are still read.
            if (knownKind) c.kind = static_cast<int>(kind);
            if (rfSwitch) c.rfFlag = static_cast<int>(rf);
            if (!knownKind || !rfSwitch) RefuseSetupValue(SetupIo.entryKey, value, expected);
            // Every pass expects the cursor on the comma in front of its name. For "0 1,D2,,S1"
            // the first reference becomes letter D with number "2", the second finds a length of 0
            // and stays empty, and the third becomes S with "1".
            for (MCBlockReference& ref : c.references) {
              // Cleared before anything is read, so a name left out of the line means no block
              // rather than the one held before.
              ref = {};
              // Without a comma the cursor stays where it is, so it never runs past the
              // terminating zero and the remaining references are only cleared.
              if (*cursor != ',') continue;
              ++cursor;
              // A name ends at a comma, a blank, a tab or the end of the text. After a blank or
              // tab the next pass finds no comma, so no further name is taken.
              const std::size_t length = std::strcspn(cursor, ", \t");
              if (length > 0) {
                // The length test guarantees a first character and keeps length - 1, an unsigned
                // value, from wrapping round.
                ref.letter = cursor[0];
                ref.number.assign(cursor + 1, std::min(length - 1, kMCReferenceDigits));
              }
              // Moves by the full length even when the number was cut to kMCReferenceDigits, so
              // the cut-off digits are not taken for the start of the next name.
              cursor += length;
            }
          }};
}

// Tries the dialog choices first, then the gates. Keys such as "strag_ang", which have a settings
// name in their row, match neither and come back empty.
SetupTarget MonteCarloTarget(const std::string& key) {
  for (const McChoiceKey& choice : McChoiceKeys())
    if (key == choice.key) return choice.value;
  // "G1_gate" .. "G4_gate", "G1_component" .. "G4_component".
  if (key.size() > 2 && key[0] == 'G' && key[1] >= '1' && key[1] <= '4') {
    // The digit was checked just before, so the index lies between 0 and 3: "G3_gate" and
    // "G3_component" both reach MCGates[2], each covering a different part of the same gate.
    o_gate& gate = MCGates[static_cast<std::size_t>(key[1] - '1')];
    if (key.ends_with("_gate")) return GateValue(gate);
    if (key.ends_with("_component")) return GateComponentValue(gate);
  }
  return {};
}

SetupTarget LevmarTarget(const std::string& key) {
  // The length is tested first so that key[3] exists. "opt3" gives options[3]; a further option
  // needs a wider digit limit here as well as a new row.
  if (key.size() == 4 && key.starts_with("opt") && key[3] >= '0' && key[3] <= '4')
    return &LevmarSettings.options[static_cast<std::size_t>(key[3] - '0')];
  return {};
}

// Asks the finders in turn by key alone, without the section, and the first one that knows the key
// wins. A word claimed by a finder is thus bound in every section that uses it: "threshold" stands
// in both "gamma_detection" and "sec_target", so no finder may claim it for one of them. The gamma
// detector needs no finder, as all its rows have settings names.
SetupTarget SpecialTarget(const SetupEntryRow& row) {
  const std::string key = row.key;
  for (SetupTarget (*find)(const std::string&) :
       {PlotTarget, SecTargetTarget, MonteCarloTarget, LevmarTarget}) {
    SetupTarget target = find(key);
    if (!std::holds_alternative<std::monostate>(target)) return target;
  }
  return {};
}

// The entry of a row, with the range of a Monte Carlo dialog choice.
SetupEntry ToolEntryOf(const SetupEntryRow& row) {
  SetupEntry entry = EntryOfRow(row, SpecialTarget);
  for (const McChoiceKey& choice : McChoiceKeys())
    if (entry.key == choice.key) return WithRange(std::move(entry), 0, choice.last);
  return entry;
}

// Builds a new section on every call, with the entries in the order of the row table.
SetupSection SectionOf(const char* name, std::span<const SetupEntryRow> rows) {
  SetupSection section{name, kSectionDocument, {}};
  for (const SetupEntryRow& row : rows) section.entries.push_back(ToolEntryOf(row));
  return section;
}

struct NamedRows {
  const char* name;
  std::span<const SetupEntryRow> rows;
};

// Read only by UnboundToolEntries. The section functions below repeat the same names and tables,
// so a new section has to be added in both places or its rows escape that check.
const NamedRows kToolSections[] = {{"plot", kPlotRows},
                                   {"gamma_detection", kGammaDetectionRows},
                                   {"sec_target", kSecTargetRows},
                                   {"MC_options", kMCOptionsRows},
                                   {"Levmar_fit", kLevmarFitRows}};

}  // namespace

SetupSection PlotSection() { return SectionOf("plot", kPlotRows); }
SetupSection GammaDetectionSection() { return SectionOf("gamma_detection", kGammaDetectionRows); }
SetupSection SecondaryTargetSection() { return SectionOf("sec_target", kSecTargetRows); }
SetupSection MonteCarloSection() { return SectionOf("MC_options", kMCOptionsRows); }
SetupSection LevmarFitSection() { return SectionOf("Levmar_fit", kLevmarFitRows); }

// Tests the rows with the same SpecialTarget that builds the entries, so the answer matches what
// the sections really bind. A row "opt5" without a settings name would be listed as
// "Levmar_fit/opt5", because LevmarTarget stops at 4.
std::vector<std::string> UnboundToolEntries() {
  std::vector<std::string> unbound;
  for (const NamedRows& section : kToolSections)
    for (const SetupEntryRow& row : section.rows)
      if (!IsRowBound(row, SpecialTarget))
        unbound.push_back(std::string(section.name) + "/" + row.key);
  return unbound;
}
