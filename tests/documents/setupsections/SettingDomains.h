/*
 * Drives the program's set-up state to a round's values and turns that state into strings that can
 * be compared. SetAcrossDomain rewrites a setting's own written value one number at a time, hands
 * it to the parser and takes a change in the count of SetupIo.refused as a refusal. The Fill
 * functions put list rows, results, high-order lines and profiles straight into their objects.
 * SettingState and AddListStates then read everything back. Values that the writers shorten gather
 * in the one list behind WrittenLossily, which nothing here empties, so a caller that wants one
 * round's findings clears it first.
 */
#pragma once
// Values across the domain of any setting of a set-up document, found through the program's own
// parser of the setting's written form, and the exact state a setting holds.
//
// A setting is set by its written value with each of its numbers in turn replaced by the round's
// candidates, tried in order: the first the reader takes without a word holds (the lowest, the
// highest, one of many digits). A text is set as it is; a name of a block value through its
// written form.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <sstream>
#include <ostream>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "distributions/distribution2.h"
#include "documents/setup/FileVersion.h"
#include "documents/setup/SetupIo.h"
#include "documents/setup/SetupLine.h"
#include "documents/setup/SetupValues.h"
#include "models/CSfile.h"
#include "models/DifCcross.h"
#include "physics/Compound.h"
#include "physics/Cproj.h"
#include "physics/Creglage.h"
#include "platform/win/FileLines.h"
#include "separator/BeamParamShape.h"
#include "separator/BlockCompound.h"
#include "separator/BlockDipole.h"
#include "separator/BlockWedge.h"
#include "separator/CurvedProfile.h"
#include "separator/SlitOne.h"
#include "tests/separator/CurvedProfileText.h"
#include "transport/records/CalcList.h"

namespace setting_domains {

// One pass over every setting.
struct Round {
  const char* name;
  // The order decides the result, because the first number taken stays: extremes come first and
  // tamer values later, for settings with narrow limits.
  std::vector<const char*> numbers;  // tried in this order
  std::string freeText;              // of a comment
  std::string namePrefix;            // a name is the prefix, the setting's number and the suffix
  std::string nameSuffix;
  double manyDigits;  // of the lists' numbers
};

// GoogleTest finds this by argument-dependent lookup and prints the round's name in place of the
// object's bytes.
inline void PrintTo(const Round& round, std::ostream* out) { *out << round.name; }

// The dialog's longest comment: 1000 characters of letters beyond ASCII, marks and line breaks.
inline std::string LongestComment() {
  const std::string piece = "Größe ±0.5% of α-decay, ñ; [D1] = 10 mm!\tend\n";
  std::string text;
  std::size_t characters = 0;
  // Each pass adds one whole character, so the text never ends inside one. Bytes of the form
  // 10xxxxxx continue a character and are not counted: of the two bytes of "ö", C3 and B6, only C3
  // raises the count. The piece ends in a one-byte line break, so no character runs over its end.
  for (std::size_t i = 0; characters < 1000; i = (i + 1) % piece.size()) {
    text += piece[i];
    if ((static_cast<unsigned char>(piece[i]) & 0xC0) != 0x80) ++characters;
    // A character's further UTF-8 bytes follow it.
    while (i + 1 < piece.size() && (static_cast<unsigned char>(piece[i + 1]) & 0xC0) == 0x80) text += piece[++i];
  }
  return text;
}

// A setting whose reader takes only 0 to 180 refuses the negative candidates of "Lowest" and ends
// at 0; in "Highest" it refuses everything down to 360 and ends at 180.
inline const std::vector<Round>& Rounds() {
  static const std::vector<Round> rounds = {
      {"Lowest",
       {"-1.7976931348623157e308", "-1e300", "-1e30", "-2147483648", "-1e9", "-32768", "-100000", "-1000.5",
        "-180", "-89.999999999", "-10", "-1", "-0.5", "0", "1e-300", "1e-9", "0.001", "1", "2", "3", "10", "100",
        "1000"},
       "  Run 7; slits of Dipole 2 at 10 mm = [x] !beam\ttab",
       "  run ",
       "; Dipole = [D2] !x\t",
       1e-300},
      {"Highest",
       {"1.7976931348623157e308", "1e300", "1e30", "2147483647", "1e9", "32767", "100000", "10000", "1024",
        "1000", "999", "360", "180", "100", "89.999999999", "10", "6", "5", "4", "3", "2", "1", "0.5", "0"},
       LongestComment(),
       std::string(120, 'x') + " Größe ",
       std::string(" folder with blanks ") + std::string(120, 'y'),
       1e300},  // the list's cross section, integrated over the angles, stays finite
      {"ManyDigits",
       {"1234.5678901234567", "0.12345678901234568", "9.8765432109876543e-7", "123456789", "54321", "123", "99",
        "17", "7", "3", "2", "1", "0"},
       "\"quoted\" C:\\new\\table.dat\nsecond line, ±0.5 mm\n\n  fourth line after an empty one  \n",
       "\"quoted\" ",
       " \\ name ±ñα.dat",
       1234.5678901234567},
      {"NullAndEmpty",
       {"0.1", "-0.1", "12", "1", "0"},
       "",
       "NULL ",
       " list.dat",
       0.1},
  };
  return rounds;
}

// Seventeen significant digits tell any two different doubles apart, so equal strings mean equal
// values: 0.1 gives 0.10000000000000001. The longest result has 24 characters and fits the buffer.
inline std::string Exact(double value) {
  char text[40];
  std::snprintf(text, sizeof text, "%.17g", value);
  return text;
}

// What the writers put with fewer digits than the value set, found while the settings are set.
inline std::vector<std::string>& WrittenLossily() {
  // A static local of an inline function is one object for the whole program, so every source file
  // that includes this header adds to the same list.
  static std::vector<std::string> found;
  return found;
}

inline std::string LayerState(const Ctarget& layer) {
  std::string state = std::to_string(layer.GetUnit()) + " " + Exact(layer.GetThickness()) + " " +
                      Exact(layer.GetDensity()) + " " + Exact(layer.GetAngle()) + (layer.IsGas() ? " gas" : " solid") +
                      " error " + std::to_string(layer.GetErrorMode()) + " " + Exact(layer.GetErrorValue(0)) + " " +
                      Exact(layer.GetErrorValue(1)) + " resolution " + std::to_string(layer.GetEnergyResolutionMode()) +
                      " " + Exact(layer.GetValueAt(kEnergyResolutionPercent)) + " " +
                      Exact(layer.GetValueAt(kEnergyResolutionMeV)) + " " + Exact(layer.GetTimeResolution()) + " " +
                      Exact(layer.GetXResolution()) + " " + Exact(layer.GetYResolution());
  // A plain layer ends with the resolutions; only a Compound adds its ingredients.
  if (const auto* material = dynamic_cast<const Compound*>(&layer)) {
    state += " main " + std::to_string(material->GetMainIngredient());
    for (int i = 0; i < kIngredientSlots; ++i) {
      // What an unused slot still holds is left out, so it makes no difference between two states.
      if (!material->IsIngredientUsed(i)) continue;
      state += " [" + std::to_string(material->GetIngredientZ(i)) + " " +
               std::to_string(material->GetIngredientAtoms(i)) + " " + Exact(material->GetIngredientWeight(i)) + "]";
    }
  }
  return state;
}

inline std::string NucleusState(const Celement& nucleus) {
  return std::to_string(nucleus.GetZ()) + " " + std::to_string(nucleus.GetN()) + " " + std::to_string(nucleus.GetQ());
}

// The exact value a setting holds.
inline std::string SettingState(const SetupEntry& entry) {
  const auto six = [](const double* row) {
    std::string state;
    for (int j = 0; j < 6; ++j) state += Exact(row[j]) + " ";
    return state;
  };
  return std::visit(
      [&](const auto& target) -> std::string {
        using T = std::decay_t<decltype(target)>;
        if constexpr (std::is_same_v<T, std::monostate>) {
          return "-";
        } else if constexpr (std::is_same_v<T, SetupText>) {
          // A missing text gives none without quotes, an empty one gives a pair of quotes, so the
          // two stay distinct.
          return target.text ? "\"" + *target.text + "\"" : "none";
        } else if constexpr (std::is_same_v<T, SetupDoubleAccess>) {
          return Exact(target.get());
        } else if constexpr (std::is_same_v<T, SetupIntAccess>) {
          return std::to_string(target.get());
        } else if constexpr (std::is_same_v<T, SetupMatrixRow>) {
          return six(target.values);
        } else if constexpr (std::is_same_v<T, SetupBlockValue>) {
          // A block value is seen only through its written form, so digits that its writer drops
          // do not show in this state. The bars keep value, unit and comment apart.
          const std::optional<SetupValueText> written = target.write();
          return written ? written->value + " | " + written->unit.value_or("") + " | " + written->comment.value_or("")
                         : "no line";
        } else if constexpr (std::is_same_v<T, double (*)[6]>) {
          return six(*target);
        } else if constexpr (std::is_same_v<T, double*>) {
          return Exact(*target);
        } else if constexpr (std::is_same_v<T, int*> || std::is_same_v<T, bool*> || std::is_same_v<T, std::int16_t*> ||
                             std::is_same_v<T, std::uint8_t*>) {
          return std::to_string(static_cast<long long>(*target));
        } else if constexpr (std::is_same_v<T, TwoChoice*>) {
          return std::to_string(*target->variable);
        } else if constexpr (std::is_same_v<T, Cproj*>) {
          // The number means nothing without its unit, so both go into the state.
          return NucleusState(*target) + " intensity " + Exact(target->GetIntensity(target->GetIntensityUnit())) +
                 " unit " + std::to_string(target->GetIntensityUnit());
        } else if constexpr (std::is_same_v<T, Creglage*>) {
          std::string state = NucleusState(*target) + " beam " + std::to_string(target->GetBeamFlag());
          for (int stage = 0; stage < target->GetChargeStateCount(); ++stage)
            state += " " + std::to_string(target->GetStageCharge(stage));
          return state;
        } else if constexpr (std::is_same_v<T, Celement*>) {
          return NucleusState(*target);
        } else if constexpr (std::is_same_v<T, Compound*> || std::is_same_v<T, Ctarget*>) {
          // Both kinds go through LayerState, which finds out itself whether the layer is a
          // Compound.
          return LayerState(*target);
        } else if constexpr (std::is_same_v<T, BLOCK_Compound*>) {
          return std::to_string(target->GetUseForChargeStates());
        } else if constexpr (std::is_same_v<T, s_slit_one*>) {
          return std::to_string(target->IsJoint()) + " " + Exact(target->GetLeft()) + " " +
                 Exact(target->GetLeftLimit()) + " " + Exact(target->GetRight()) + " " +
                 Exact(target->GetRightLimit()) + " " + std::to_string(target->GetUse()) +
                 std::to_string(target->GetShow()) + std::to_string(target->GetUseAperture());
        } else if constexpr (std::is_same_v<T, BeamParamShape*>) {
          return std::to_string(target->GetWord());
        } else {
          // The condition depends on T, so it fails only when this branch is compiled for a type.
          // A new kind of target therefore stops the build until it gets a branch of its own
          // above.
          static_assert(sizeof(T) == 0, "a target kind without its state");
        }
      },
      entry.target);
}

// The numbers of a written value: [start, length) of each, in order.
inline std::vector<std::pair<std::size_t, std::size_t>> NumberTokens(const std::string& text) {
  // A number counts only when it fills the whole space between separators. "1,1800,1.848" gives
  // (0, 1), (2, 4) and (7, 5), while the digits in "D2" or "12mm" are passed over.
  std::vector<std::pair<std::size_t, std::size_t>> tokens;
  const auto separates = [](char c) { return c == ' ' || c == '\t' || c == ','; };
  for (std::size_t i = 0; i < text.size();) {
    if (i > 0 && !separates(text[i - 1])) {
      ++i;
      continue;
    }
    const char* start = text.c_str() + i;
    char* end = nullptr;
    std::strtod(start, &end);
    const std::size_t length = static_cast<std::size_t>(end - start);
    // strtod skips leading blanks and also reads words such as "inf" and "nan". The test of the
    // first character keeps a blank out of the token and turns those words away when they have no
    // sign.
    const bool number = length > 0 && (start[0] == '-' || start[0] == '+' || start[0] == '.' ||
                                       (start[0] >= '0' && start[0] <= '9'));
    if (number && (i + length == text.size() || separates(text[i + length]))) {
      tokens.emplace_back(i, length);
      i += length;
    } else {
      ++i;
    }
  }
  return tokens;
}

inline std::string SettingName(const SetupSection& section, const SetupEntry& entry) {
  return section.name + "/" + entry.key;
}

// Parses the value; true when the reader took it without a word.
inline bool Takes(SetupEntry& entry, const std::string& value) {
  // Counts are compared before and after, so refusals of earlier settings may stay in the list. A
  // refusal does not promise that the setting is unchanged; the caller has to put it back.
  const std::size_t refused = SetupIo.refused.Count();
  ParseEntryValue(entry, value, kSetupVersionPacked);
  return SetupIo.refused.Count() == refused;
}

// The text cut to the capacity without parting a character.
inline std::string CutTo(std::string text, std::size_t capacity) {
  return std::string(win::Utf8Prefix(text, capacity));
}

// The block values that hold a name (of a file or of the block).
inline bool HoldsAName(const SetupEntry& entry) {
  // These values take a name made from the round's prefix and suffix; other block values go
  // through the replacement of numbers.
  return std::holds_alternative<SetupBlockValue>(entry.target) &&
         (entry.type == kSetupBlockName || entry.type == kSetupCalibrationFile ||
          entry.type == kSetupOuterMatrixFile || entry.type == kSetupCrossSectionFile);
}

// Three ways lead through here: a text is stored directly, a name is parsed once from its written
// form, and anything else has its numbers replaced one after another. The index makes the names of
// different settings differ.
inline void SetAcrossDomain(const SetupSection& section, SetupEntry& entry, const Round& round, int index) {
  SetupIo.lineNumber = 0;
  if (const SetupText* text = std::get_if<SetupText>(&entry.target)) {
    // Without a text behind the entry there is nothing to set.
    if (!text->text) return;
    const std::string name = round.namePrefix + std::to_string(index) + round.nameSuffix;
    *text->text = CutTo(text->comment ? round.freeText : name, text->capacity);
    return;
  }
  if (HoldsAName(entry)) {
    // Each name its own: the line's blocks are found by their names.
    const std::string name = round.namePrefix + std::to_string(index) + round.nameSuffix;
    // The value of a block name has a second field after a comma, so WrittenText is told of the
    // comma and ",1" follows the name.
    const std::string written = entry.type == kSetupBlockName ? WrittenText(name, ",") + ",1" : WrittenText(name);
    EXPECT_TRUE(Takes(entry, written)) << SettingName(section, entry) << ": " << written;
    // The name must come back exactly as it was given; a setting that now writes no line counts as
    // a loss too.
    const std::optional<SetupValueText> held = FormatSetupValue(entry);
    if (!held || held->value != written)
      WrittenLossily().push_back(SettingName(section, entry) + ": " + written + " is written " +
                                 (held ? held->value : std::string("as no line")));
    return;
  }
  for (std::size_t field = 0;; ++field) {
    // The value is written anew for each field, because the number just set may change the other
    // fields, their positions or how many there are. The loop ends when no field is left or the
    // setting writes no line.
    const std::optional<SetupValueText> base = FormatSetupValue(entry);
    if (!base) return;
    const auto tokens = NumberTokens(base->value);
    if (field >= tokens.size()) return;
    // A setting must accept its own written value; the undo after a refused candidate relies on
    // this.
    EXPECT_TRUE(Takes(entry, base->value)) << SettingName(section, entry) << " refuses its written value "
                                           << base->value;
    const auto [start, length] = tokens[field];
    for (const char* candidate : round.numbers) {
      // Each candidate goes into a fresh copy, so start and length stay right whatever the length
      // of the one tried before.
      std::string value = base->value;
      value.replace(start, length, candidate);
      if (!Takes(entry, value)) {
        Takes(entry, base->value);  // what a refused value left is undone
        continue;
      }
      // A value the setter keeps as given is written with its digits.
      const std::optional<SetupValueText> written = FormatSetupValue(entry);
      // With no line written the list is empty, and the comparison of digits is skipped.
      const auto writtenTokens = written ? NumberTokens(written->value) : decltype(tokens){};
      if (field < writtenTokens.size()) {
        const double given = std::strtod(candidate, nullptr);
        const auto [at, size] = writtenTokens[field];
        const double kept = std::strtod(written->value.substr(at, size).c_str(), nullptr);
        // A difference of up to a thousandth is taken as lost digits, a larger one as a value the
        // setter changed on purpose, which is not reported. 1234.5678901234567 written as 1234.57
        // is off by about 0.002, within 1.23, and is listed; 360 held as 0 is not. For a given 0
        // the margin is 0, so nothing is listed.
        if (kept != given && std::abs(kept - given) <= 1e-3 * std::abs(given))
          WrittenLossily().push_back(SettingName(section, entry) + ": " + candidate + " is written " +
                                     written->value.substr(at, size));
      }
      // The first candidate taken stays in the setting, and the next field starts from it. When
      // all are refused, the field keeps its former value.
      break;
    }
  }
}

// The set-up's cross-section list with a user differential cross section, of the round's texts and
// numbers.
inline void FillCrossSectionLists(const Round& round) {
  // Rows are added to what the list already holds, and the record is attached to row 1. That is
  // the tin row only if the list was empty before, so clear it first.
  CSfile& list = UserCrossSectionList;
  const double x = round.manyDigits;
  list.AddRow(Celement(20, 28), x, x / 3, 0);
  list.AddRow(Celement(50, 82), 12.345678901234567, 0.0, 1);
  distribution2 table(0.0, 180.0, 3);
  const double angles[] = {0.0, 33.333333333333336, 95.55555555555556, 180.0};
  const double values[] = {x, 7.123456789012345, 1e-300, 0.0};
  for (int i = 0; i < 4; ++i) table.SetPoint(i, angles[i], values[i]);
  table.UpdateRangeFromX();
  DifCcross record;
  record.SetOmegaDistribution(table);
  // The round with an empty text gives "x", so the record has a comment in each round.
  record.SetComment(round.freeText.empty() ? "x" : round.freeText);
  record.SetFileName(round.namePrefix + "differential" + round.nameSuffix);
  record.Ex1 = 1.2345678901234567;
  record.Ex2 = x;
  list.AttachDifCross(1, &record);
}

// Results of two nuclei, of the round's numbers.
inline void FillCalculations(const Round& round) {
  double value = round.manyDigits;
  for (const auto& [z, n] : {std::pair{20, 28}, std::pair{16, 26}}) {
    Creglage state(z, n);
    Ccalc result(state);
    result.EnsureResultRow();
    // Each column gets a different number, so a swap of two columns shows: 1e300 gives 1e300 in
    // column 0, 5e299 in column 1 and 2.5e299 in column 3. Column 2 is left as EnsureResultRow
    // made it.
    for (int column = 0; column < result.GetColumnCount(); ++column)
      if (column != 2) result.SetResult(column, value / (column + 1));
    CalcList.Append(result);
    // The second nucleus gets this same value in every round, whatever the first one holds.
    value = 0.12345678901234568;
  }
}

// A second order and high-order lines of a dipole.
inline void FillHighOrder(BLOCK_D& dipole, const Round& round) {
  // Only one element of the second order is set here; the others stay as they were.
  dipole.SetSecondOrder(true);
  dipole.OwnSecondOrder()[0][1][2] = round.manyDigits;
  dipole.SetHighOrderLines(true);
  // The assignment replaces the whole list, so lines the dipole had before are gone.
  dipole.GetHighOrderList() = {{3, 0, 0, {0, 0, 5, 0, 0, 0}, 1.25e-3}, {3, 2, 0, {2, 5, 5, 0, 0, 0}, -4.5}};
}

// A curved profile and a custom shape, both stored in the document.
inline void FillProfiles(BLOCK_Wedge& wedge) {
  // Both profiles are read from text in memory, with no file name given. Each has its own stream,
  // since a load uses its stream up. The wedge takes ownership of the empty object first, and the
  // load then goes through the wedge's getter.
  std::istringstream curved(CurvedProfileText(16));
  wedge.SetCurvedProfile(std::make_unique<CurvedProfile>());
  EXPECT_EQ(wedge.GetCurvedProfile()->LoadFile(nullptr, "", &curved), kProfileLoaded);
  std::istringstream custom(CurvedProfileText(16));
  wedge.SetCustomShape(std::make_unique<CustomShape>());
  EXPECT_EQ(wedge.GetCustomShape()->LoadFile(nullptr, "", &custom), kProfileLoaded);
}

// The rows of the lists, exactly.
inline void AddListStates(std::map<std::string, std::string>& state) {
  // Each row gets a key with its index, so a lost or added row shows as a key that only one of two
  // maps has. Entries under other keys of the given map stay.
  const CSfile& list = UserCrossSectionList;
  for (int i = 0; i < list.GetRowCount(); ++i) {
    std::string row = list.GetRowName(i) + " " + Exact(list.GetCrossSection(i)) + " " + Exact(list.GetError(i)) + " " +
                      std::to_string(list.GetTag(i));
    if (const DifCcross* record = list.GetDifCross(i)) {
      row += " file \"" + record->GetFileName().value_or("none") + "\" comment \"" +
             record->GetComment().value_or("none") + "\" " + Exact(record->Ex1) + " " + Exact(record->Ex2);
      // GetLastIndex is an index and not a count, so the loop over the points includes it.
      if (const distribution2* table = record->GetOmegaDistribution())
        for (int k = 0; k <= table->GetLastIndex(); ++k)
          row += " (" + Exact(table->GetX(k)) + " " + Exact(table->GetValue(k)) + ")";
    }
    state["cross sections row " + std::to_string(i)] = row;
  }
  // Last is an index as well: four results give 3.
  for (int i = 0; i <= CalcList.Last(); ++i) {
    const Ccalc& record = *CalcList.At(i);
    std::string row = record.GetName(4, 1);
    for (const double value : record.Row()) row += " " + Exact(value);
    state["Calculations " + std::to_string(i)] = row;
  }
}

}  // namespace setting_domains
