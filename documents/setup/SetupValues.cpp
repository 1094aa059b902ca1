#include "documents/setup/SetupValues.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "documents/setup/BackwardLayers.h"
#include "documents/setup/SetupIo.h"
#include "physics/Compound.h"
#include "physics/Cproj.h"
#include "physics/Creglage.h"
#include "physics/ElementTables.h"
#include "physics/MassTable.h"
#include "physics/NumberText.h"
#include "platform/win/FileLines.h"
#include "platform/win/NumberField.h"
#include "platform/win/NumberRow.h"
#include "separator/BeamParamShape.h"
#include "separator/BlockCompound.h"
#include "separator/SlitOne.h"
#include "settings/MechanismOptions.h"

namespace {

// Unit words of the beam intensity, index = intensity unit code.
constexpr const char* kIntensityWords[kIntensityUnitCount] = {"enA", "pnA", "pps", "kW "};

// Upper bound of a joint-reset slit: the limits every read interval starts from [mm].
constexpr double kOpenSlitLimit = 10000.0;
// A layer's tilt stays below this [degrees].
constexpr double kRightAngleDegrees = 90.0;

template <class T>
T TargetAs(const SetupEntry& entry) {
  const T* target = std::get_if<T>(&entry.target);
  return target ? *target : T{};
}

// The material layer an entry stands for, bound as a compound or as a plain layer.
Ctarget* LayerOf(const SetupEntry& entry) {
  if (Compound* compound = TargetAs<Compound*>(entry)) return compound;
  return TargetAs<Ctarget*>(entry);
}

// The nucleus an entry stands for, whatever record holds it.
const Celement* NucleusOf(const SetupEntry& entry) {
  if (const Cproj* projectile = TargetAs<Cproj*>(entry)) return projectile;
  if (const Creglage* fragment = TargetAs<Creglage*>(entry)) return fragment;
  return TargetAs<Celement*>(entry);
}

// Mass number in two columns, the two-character symbol, then the charge and "+" when wanted.
std::string NucleusText(const Celement& nucleus, bool withCharge) {
  std::string text = PrintfText("%2d%s", nucleus.GetAInt(), nucleus.GetName(7, 1).c_str());
  if (withCharge) text += PrintfText("%d+", nucleus.GetQ());
  return text;
}

// A number of a comma list by its format, tidied, with the digits it needs to read back.
std::string ListNumber(const char* format, double value) { return TrimmedExactNumber(format, value, '\0'); }

std::optional<SetupValueText> FormatIngredient(const SetupEntry& entry) {
  const Compound* material = TargetAs<Compound*>(entry);
  const long index = ReadLeadingInt(entry.format.c_str());
  if (!material || index < 0 || index >= kIngredientSlots) return std::nullopt;
  const int i = static_cast<int>(index);
  if (!material->IsIngredientUsed(i)) return std::nullopt;
  return SetupValueText{PrintfText("%d,%d,%d,", i, material->GetIngredientZ(i), material->GetIngredientAtoms(i)) +
                        ListNumber("%.3f", material->GetIngredientWeight(i))};
}


std::string FormatThickness(const Ctarget& layer) {
  return PrintfText("%d,", layer.GetUnit()) + ListNumber("%.4f", layer.GetThickness()) + "," +
         ListNumber("%.4g", layer.GetDensity()) + "," + ListNumber("%.3f", layer.GetAngle()) +
         PrintfText(",%1d", layer.IsGas() ? 1 : 0);
}

std::string FormatSlitInterval(const s_slit_one& slit) {
  return PrintfText("%d,", slit.IsJoint() ? 1 : 0) + ExactNumber("%.2f", slit.GetLeft()) + "," +
         ExactNumber("%.1f", slit.GetLeftLimit()) + "," + ExactNumber("%.2f", slit.GetRight()) + "," +
         ExactNumber("%.1f", slit.GetRightLimit());
}

std::string FormatMatrixRow(const double* row) {
  std::string text;
  for (int j = 0; j < 6; ++j) text += (j ? "," : "") + ExactNumber("%+.5e", row[j]);
  return text;
}

// The integer of a value when it lies within [lowest, highest] (the target type's whole numbers)
// and the entry's range; otherwise the value is refused (reported with the entry's key) and nothing
// is returned.
std::optional<long long> IntegerInRange(const SetupEntry& entry, const char* value, long long lowest,
                                        long long highest) {
  const auto low = static_cast<long long>(std::max(static_cast<double>(lowest), std::ceil(entry.range.minimum)));
  const auto high = static_cast<long long>(std::min(static_cast<double>(highest), std::floor(entry.range.maximum)));
  return SetupIntegerWithin(entry.key, value, low, high, lowest, highest);
}

// The number of a value when it is finite and within the entry's range; otherwise the value is
// refused and nothing is returned.
std::optional<double> RealInRange(const SetupEntry& entry, const char* value) {
  const SetupRange& range = entry.range;
  const std::string expected = ExpectedNumberText(range, entry.unit);
  const std::optional<double> number = SetupRealOf(entry.key, value, expected);
  if (!number) return std::nullopt;
  const bool aboveMinimum = range.minimumExcluded ? *number > range.minimum : *number >= range.minimum;
  if (std::isfinite(*number) && aboveMinimum && *number <= range.maximum) return number;
  RefuseSetupValue(entry.key, value, expected);
  return std::nullopt;
}

// The flag of a value: 1 yes or 0 no; any other value is refused.
std::optional<bool> FlagOf(const SetupEntry& entry, const char* value) {
  const std::optional<double> number = SetupSwitchOf(entry.key, value);
  if (!number) return std::nullopt;
  return *number != 0.0;
}

// Older files hold an empty text as no text, "NULL"; a comment left empty, and a quoted empty
// text, stay empty.
void ParseText(const SetupText& target, const char* value) {
  if (!target.text) return;
  std::string text = TextOfValue(value);
  if (text.empty() && !target.comment && !IsQuotedValue(value)) text = "NULL";
  *target.text = win::Utf8Prefix(text, target.capacity);
}

bool IsBlankOrTab(char c) { return c == ' ' || c == '\t'; }

std::string WithoutTrailingBlanks(std::string_view text) {
  const std::size_t end = text.find_last_not_of(" \t\r");
  return std::string(text.substr(0, end == std::string_view::npos ? 0 : end + 1));
}

// A number alone keeps the current unit; a number, a blank and an intensity unit word (in any
// case: "pna" is "pnA") set the intensity in that unit. Any other word after the number ("uA",
// "# note"), an intensity below 0 or one that is no finite number is refused: an intensity taken
// as 0, or in another unit, would change every rate unseen.
void ParseIntensity(const SetupEntry& entry, Cproj& projectile, const char* value) {
  constexpr const char* kExpected = "an intensity of 0 or more and its unit (enA, pnA, pps or kW)";
  const std::optional<double> intensity = SetupRealOf(entry.key, value, kExpected);
  if (!intensity) return;
  if (!std::isfinite(*intensity) || *intensity < 0.0) {
    RefuseSetupValue(entry.key, value, kExpected);
    return;
  }
  const std::string_view word = win::NumberWordOf(value, SetupIo.entryUnit);
  const std::string_view unitWord = win::TrimmedField(std::string_view(word.data() + word.size()));
  if (unitWord.empty()) {
    projectile.SetIntensity(*intensity, projectile.GetIntensityUnit());
    return;
  }
  for (int unit = 0; unit < kIntensityUnitCount; ++unit) {
    if (win::EqualIgnoringCase(unitWord, win::TrimmedField(kIntensityWords[unit]))) {
      projectile.SetIntensity(*intensity, unit);
      return;
    }
  }
  RefuseSetupValue(entry.key, value, kExpected, "an unknown unit");
}

// A choice of two is its first word (what follows a blank is the comment column), one of the
// two texts without their trailing blanks and in any case: a document whose blanks an editor
// stripped reads as written, and a word that is neither is refused.
void ParseTwoChoice(const SetupEntry& entry, const TwoChoice& choice, const char* value) {
  const std::string_view text = win::TrimmedField(value);
  const std::string_view word = text.substr(0, text.find_first_of(" \t"));
  const std::string_view a = win::TrimmedField(choice.textA);
  const std::string_view b = win::TrimmedField(choice.textB);
  if (win::EqualIgnoringCase(word, a)) {
    *choice.variable = choice.valueA;
  } else if (win::EqualIgnoringCase(word, b)) {
    *choice.variable = choice.valueB;
  } else {
    RefuseSetupValue(entry.key, value, "\"" + std::string(a) + "\" or \"" + std::string(b) + "\"");
  }
}

void ParseIngredient(const SetupEntry& entry, Compound& material, const char* value) {
  // Matter is known for the elements of Z 1 to 100: another Z would become one of them unseen.
  // A weight beyond the heaviest nucleus would give the element a neutron number no int holds.
  const std::string expected =
      PrintfText("slot,Z,atoms,weight with a slot from 0 to %d, Z 1 to %d, a whole number of atoms "
                 "above 0 and a weight above 0, up to %d",
                 kIngredientSlots - 1, kHeaviestIngredientZ, kMassTableMaxA);
  const auto fields = SetupListOf(entry.key, value, "iiir", expected);
  if (!fields || fields->size() < 3) return;
  const std::vector<double>& f = *fields;
  const bool weightGiven = f.size() > 3;
  const bool sound = f[0] >= 0 && f[0] < kIngredientSlots && f[1] >= 1 && f[1] <= kHeaviestIngredientZ &&
                     f[2] >= 1 && f[2] <= INT_MAX && (!weightGiven || (f[3] > 0.0 && f[3] <= kMassTableMaxA));
  if (!sound) {
    RefuseSetupValue(entry.key, value, expected);
    return;
  }
  const int i = static_cast<int>(f[0]);
  // A line of a further slot makes the layer a mixture: a document read before may have left it
  // one element alone.
  if (i > 0) material.EnableMixture();
  material.SetIngredientUsed(i, true, true);
  material.SetIngredientZ(i, static_cast<int>(f[1]), true);
  material.SetIngredientAtoms(i, static_cast<int>(f[2]), true);
  if (weightGiven) material.SetIngredientWeight(i, f[3]);
}

// A wedge or a material block (kSetupReversibleThickness) may hold a negative thickness: a layer
// crossed backwards in a reversed line gives back the energy it takes. Its line is noted, for the
// block, once read whole, to judge whether it may hold that thickness (BackwardLayers.h).
void ParseThickness(const SetupEntry& entry, Ctarget& layer, const char* value) {
  const bool reversible = entry.type == kSetupReversibleThickness;
  // A layer's tilt of 90 degrees or more would put the beam along (or behind) the layer.
  const std::string expected =
      PrintfText("unit,thickness,density,angle,state with a unit code from 0 to %d, %s, a density above 0, an "
                 "angle of less than %g degrees either way and the state 0 (solid) or 1 (gas)",
                 kThicknessUnitCount - 1,
                 reversible ? "a thickness of 0 or more (0 or below in a layer crossed backwards)"
                            : "a thickness of 0 or more",
                 kRightAngleDegrees);
  const auto fields = SetupListOf(entry.key, value, "irrri", expected);
  if (!fields) return;
  const std::vector<double>& f = *fields;
  const bool sound = f[0] >= 0 && f[0] < kThicknessUnitCount && (f.size() < 2 || reversible || f[1] >= 0.0) &&
                     (f.size() < 3 || f[2] > 0.0) && (f.size() < 4 || std::abs(f[3]) < kRightAngleDegrees) &&
                     (f.size() < 5 || IsSwitch(f[4]));
  if (!sound) {
    RefuseSetupValue(entry.key, value, expected);
    return;
  }
  if (f.size() < 2) return;
  if (reversible) {
    // A refusal puts back what the layer held before the first line of the key, never what an
    // earlier line, judged with this one, gave.
    const bool notedBefore = SetupIo.backwardThickness && SetupIo.backwardThickness->layer == &layer;
    const LayerThicknessLine before = notedBefore ? SetupIo.backwardThickness->before : ThicknessLineOf(layer);
    SetupIo.backwardThickness = BackwardThicknessLine{&layer, &entry, SetupIo.lineNumber, value, before};
  }
  layer.SetThicknessInUnit(f[1], static_cast<int>(f[0]));
  if (f.size() < 3) return;
  layer.SetDensity(f[2]);
  if (f.size() < 4) return;
  layer.SetAngle(f[3]);
  if (f.size() < 5) return;
  if (f[4] != 0.0) {
    layer.SetGas();
  } else {
    layer.SetSolid();
  }
}

void ParseThicknessDefect(const SetupEntry& entry, Ctarget& layer, const char* value) {
  constexpr const char* kExpected = "mode,defect: the mode 0 (%) or 1 (micron) and a number";
  const auto fields = SetupListOf(entry.key, value, "ir", kExpected);
  if (!fields || fields->size() < 2) return;
  if (!IsSwitch((*fields)[0])) {
    RefuseSetupValue(entry.key, value, kExpected);
    return;
  }
  const int mode = (*fields)[0] != 0.0 ? 1 : 0;
  layer.SetThicknessError((*fields)[1], mode);
  layer.SetErrorAbsolute(mode == 1);
}

// Tells the values of a slit line that the slit holds otherwise: a joint slit is symmetric about
// the axis, its left side the mirror of its right (given later on the line, it holds), and its
// limits at least 1 mm from the axis. `given` are the line's left edge, left limit, right edge and
// right limit, as far as it goes.
void TellReplacedSlitValues(const SetupEntry& entry, const s_slit_one& slit, const std::vector<double>& given) {
  // A Y slit's left and right are its bottom and top.
  const bool vertical = !entry.key.empty() && (entry.key.front() == 'Y' || entry.key.front() == 'y');
  const char* names[4] = {"left edge", "left limit", "right edge", "right limit"};
  if (vertical) names[0] = "bottom edge", names[1] = "bottom limit", names[2] = "top edge", names[3] = "top limit";
  const double held[4] = {slit.GetLeft(), slit.GetLeftLimit(), slit.GetRight(), slit.GetRightLimit()};
  std::string replaced;
  for (std::size_t i = 0; i < given.size() && i < 4; ++i) {
    if (given[i] == held[i]) continue;
    replaced += PrintfText("%sthe %s %s is read as %s", replaced.empty() ? "" : ", ", names[i],
                           ExactNumber("%g", given[i]).c_str(), ExactNumber("%g", held[i]).c_str());
  }
  if (replaced.empty()) return;
  SetupIo.valuesReplaced.Add(PrintfText("line %d: \"%s\" is a joint slit, symmetric about the axis: %s.",
                                        SetupIo.lineNumber, entry.key.c_str(), replaced.c_str()));
}

// Files older than 7.6.13 hold the left edge and left limit with the opposite sign. The joint flag
// is the line's, whatever the slit was before.
void ParseSlitInterval(const SetupEntry& entry, s_slit_one& slit, const char* value, int packedVersion) {
  constexpr const char* kExpected = "joint (1 or 0),left,left limit,right,right limit";
  const auto fields = SetupListOf(entry.key, value, "irrrr", kExpected);
  if (!fields) return;
  const std::vector<double>& f = *fields;
  if (!IsSwitch(f[0])) {
    RefuseSetupValue(entry.key, value, kExpected);
    return;
  }
  const double leftSign = packedVersion < kSignedSlitEdgesVersion ? -1.0 : 1.0;
  slit.SetSymmetric(f[0] != 0.0, kEdgeKeep);
  slit.SetLowerLimit(-kOpenSlitLimit, kEdgeKeep);
  slit.SetUpperLimit(kOpenSlitLimit, kEdgeKeep);
  if (f.size() > 1) slit.SetLow(leftSign * f[1], kEdgeKeep);
  if (f.size() > 2) slit.SetLowerLimit(leftSign * f[2], kEdgeKeep);
  if (f.size() > 3) slit.SetHigh(f[3], kEdgeKeep);
  if (f.size() > 4) slit.SetUpperLimit(f[4], kEdgeKeep);
  if (slit.IsJoint()) {
    std::vector<double> given(f.begin() + 1, f.end());
    for (std::size_t i = 0; i < given.size() && i < 2; ++i) given[i] *= leftSign;
    TellReplacedSlitValues(entry, slit, given);
  }
}

// A word is written as a signed integer: bit 31 set reads back from a negative number. What the
// reader checks is the word's fields, and so the refusal says.
void ParseShapeWord(const SetupEntry& entry, BeamParamShape& shape, const char* value) {
  constexpr const char* kExpected = "a shape word of mode 1 or 2, shapes 0 to 3 and a coordinate 0 to 6";
  const std::optional<double> word = SetupIntegerOf(entry.key, value, kExpected);
  if (!word) return;
  if (*word >= INT_MIN && *word <= UINT32_MAX &&
      BeamParamShape::IsKnownWord(static_cast<std::uint32_t>(static_cast<long long>(*word))))
    shape.Assign(static_cast<std::uint32_t>(static_cast<long long>(*word)));
  else
    RefuseSetupValue(entry.key, value, kExpected);
}

void ParseSlitSwitches(const SetupEntry& entry, s_slit_one& slit, const char* value) {
  constexpr const char* kExpected = "use,show,aperture, each 1 or 0";
  const auto fields = SetupListOf(entry.key, value, "iii", kExpected);
  if (!fields) return;
  const std::vector<double>& f = *fields;
  if (std::find_if_not(f.begin(), f.end(), IsSwitch) != f.end()) {
    RefuseSetupValue(entry.key, value, kExpected);
    return;
  }
  const bool use = f[0] != 0.0;
  slit.SetUse(use);
  if (f.size() > 1) slit.SetShow(f[1] != 0.0 && use);
  if (f.size() > 2) slit.SetUseAperture(f[2] != 0.0);
}

void ParseMatrixRow(const SetupEntry& entry, double* row, const char* value) {
  const auto fields = SetupListOf(entry.key, value, "rrrrrr", "six numbers of a matrix row");
  if (!fields) return;
  for (std::size_t j = 0; j < fields->size(); ++j) row[j] = (*fields)[j];
}

}  // namespace

std::string PrintfText(const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list copy;
  va_copy(copy, args);
  const int length = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  std::string text(length > 0 ? static_cast<std::size_t>(length) : 0, '\0');
  if (length > 0) std::vsnprintf(text.data(), text.size() + 1, format, args);
  va_end(args);
  return text;
}

namespace {

// The entry's format is one of the tables' own printf formats of a single value.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
template <class T>
std::string FormatOneValue(const std::string& format, T value) {
  const int length = std::snprintf(nullptr, 0, format.c_str(), value);
  std::string text(length > 0 ? static_cast<std::size_t>(length) : 0, '\0');
  if (length > 0) std::snprintf(text.data(), text.size() + 1, format.c_str(), value);
  return text;
}
#pragma GCC diagnostic pop

}  // namespace

std::string FormatValue(const std::string& format, int value) {
  return FormatOneValue(format, value);
}
std::string FormatValue(const std::string& format, double value) {
  return FormatOneValue(format, value);
}
std::string FormatValue(const std::string& format, const char* value) {
  return FormatOneValue(format, value);
}

std::string TrimmedNumber(std::string text, char fill) {
  TrimNumberText(text, fill);
  return text;
}

std::string ExactNumber(const std::string& format, double value) {
  return win::ExactNumberText(FormatValue(format, value), value);
}

std::string TrimmedExactNumber(const std::string& format, double value, char fill) {
  return win::ExactNumberText(TrimmedNumber(FormatValue(format, value), fill), value);
}

std::string WrittenText(std::string_view text, std::string_view alsoQuoted) {
  const bool asItStands = !text.empty() && text.find_first_of(";\n\r\t") == std::string_view::npos &&
                          !IsBlankOrTab(text.front()) && !IsBlankOrTab(text.back()) && text.front() != '"' &&
                          !text.starts_with("NULL") && text.find_first_of(alsoQuoted) == std::string_view::npos;
  if (asItStands) return std::string(text);
  std::string quoted = "\"";
  for (const char c : text) {
    switch (c) {
      case '\\': quoted += "\\\\"; break;
      case '"': quoted += "\\\""; break;
      case '\n': quoted += "\\n"; break;
      case '\r': quoted += "\\r"; break;
      case '\t': quoted += "\\t"; break;
      default: quoted += c;
    }
  }
  return quoted + '"';
}

std::size_t QuotedTextLength(std::string_view value) {
  if (value.empty() || value.front() != '"') return 0;
  for (std::size_t i = 1; i < value.size(); ++i) {
    if (value[i] == '\\') {
      ++i;  // the escaped character, a double quote too
    } else if (value[i] == '"') {
      return i + 1;
    }
  }
  return 0;
}

std::string UnquotedText(std::string_view quoted) {
  std::string text;
  const std::string_view inside = quoted.substr(1, quoted.size() >= 2 ? quoted.size() - 2 : 0);
  for (std::size_t i = 0; i < inside.size(); ++i) {
    const char next = i + 1 < inside.size() ? inside[i + 1] : '\0';
    if (inside[i] != '\\' || std::strchr("\\\"nrt", next) == nullptr || next == '\0') {
      text += inside[i];  // a backslash before any other character is the text's own
      continue;
    }
    text += next == 'n' ? '\n' : next == 'r' ? '\r' : next == 't' ? '\t' : next;
    ++i;
  }
  return text;
}

bool IsQuotedValue(std::string_view value) {
  const std::size_t length = QuotedTextLength(value);
  return length > 0 && value.find_first_not_of(" \t\r", length) == std::string_view::npos;
}

std::string TextOfValue(std::string_view value) {
  if (IsQuotedValue(value)) return UnquotedText(value.substr(0, QuotedTextLength(value)));
  return WithoutTrailingBlanks(value);
}

std::size_t ValueRegionEnd(std::string_view line, std::size_t valueStart) {
  const std::size_t start = std::min(valueStart, line.size());
  const std::size_t after = start + QuotedTextLength(line.substr(start));
  return std::min(line.find_first_of(";\r\n", after), line.size());
}

bool TakesBareLines(const SetupEntry& entry) {
  const SetupText* target = std::get_if<SetupText>(&entry.target);
  return entry.type == kSetupText && target && target->text && target->comment;
}

bool ContinueComment(const SetupEntry& entry, std::string_view line, std::size_t emptyLinesBefore) {
  if (!TakesBareLines(entry)) return false;
  std::string& text = *std::get<SetupText>(entry.target).text;
  const std::size_t capacity = std::get<SetupText>(entry.target).capacity;
  const std::string breaks = text.empty() ? std::string() : std::string(emptyLinesBefore + 1, '\n');
  const std::string more = breaks + WithoutTrailingBlanks(line);
  if (text.size() + more.size() > capacity) {
    SetupIo.linesNotRead.Add(PrintfText("line %d: the comment \"%s\" holds at most %zu characters; the line is not "
                                        "read.",
                                        SetupIo.lineNumber, entry.key.c_str(), capacity));
    return false;
  }
  text += more;
  return true;
}

long ReadLeadingInt(const char* text, const char** end) {
  const char* p = text;
  while (*p == ' ' || *p == '\t') ++p;
  const char* start = p;
  if (*p == '+' || *p == '-') ++p;
  if (!std::isdigit(static_cast<unsigned char>(*p))) {
    if (end) *end = start;
    return 0;
  }
  char* stop = nullptr;
  const long value = std::strtol(start, &stop, 10);
  if (end) *end = stop;
  return value;
}

std::optional<SetupValueText> FormatSetupValue(const SetupEntry& entry) {
  if (const auto* own = std::get_if<SetupBlockValue>(&entry.target))
    return own->write ? own->write() : std::nullopt;
  switch (entry.type) {
    case kSetupText: {
      const SetupText target = TargetAs<SetupText>(entry);
      if (!target.text) return SetupValueText{"NULL"};
      // An empty comment reads back empty as it stands.
      if (target.comment && target.text->empty()) return SetupValueText{""};
      return SetupValueText{FormatValue(entry.format, WrittenText(*target.text).c_str())};
    }
    case kSetupInt:
      if (const int* value = TargetAs<int*>(entry))
        return SetupValueText{TrimmedNumber(FormatValue(entry.format, *value))};
      if (const bool* value = TargetAs<bool*>(entry))
        return SetupValueText{FormatValue(entry.format, *value ? 1 : 0)};
      if (const auto* access = std::get_if<SetupIntAccess>(&entry.target); access && access->get)
        return SetupValueText{TrimmedNumber(FormatValue(entry.format, access->get()))};
      break;
    case kSetupWord:
      if (const int* value = TargetAs<int*>(entry))
        return SetupValueText{FormatValue(entry.format, *value)};
      if (const BeamParamShape* shape = TargetAs<BeamParamShape*>(entry))
        return SetupValueText{FormatValue(entry.format, static_cast<int>(shape->GetWord()))};
      break;
    case kSetupChargeStateUse:
      if (const BLOCK_Compound* block = TargetAs<BLOCK_Compound*>(entry))
        return SetupValueText{FormatValue(entry.format, block->GetUseForChargeStates() ? 1 : 0)};
      break;
    case kSetupDouble: {
      const double* target = TargetAs<double*>(entry);
      const auto* access = std::get_if<SetupDoubleAccess>(&entry.target);
      if (!target && !(access && access->get)) break;
      const double value = target ? *target : access->get();
      return SetupValueText{TrimmedExactNumber(entry.format, value)};
    }
    case kSetupShort:
      if (const std::int16_t* value = TargetAs<std::int16_t*>(entry))
        return SetupValueText{TrimmedNumber(FormatValue(entry.format, int{*value}))};
      break;
    case kSetupFlagByte:
      if (const std::uint8_t* value = TargetAs<std::uint8_t*>(entry))
        return SetupValueText{PrintfText("%1d", *value ? 1 : 0)};
      if (const bool* value = TargetAs<bool*>(entry))
        return SetupValueText{PrintfText("%1d", *value ? 1 : 0)};
      break;
    case kSetupNucleus:
      if (const Celement* nucleus = NucleusOf(entry)) {
        const bool charged = TargetAs<Cproj*>(entry) || MechanismOptions.chargeStateOption != 0;
        return SetupValueText{NucleusText(*nucleus, charged)};
      }
      break;
    case kSetupSettingFragment:
      if (const Celement* nucleus = NucleusOf(entry))
        return SetupValueText{NucleusText(*nucleus, false)};
      break;
    case kSetupBeamSetting: {
      const Creglage* fragment = TargetAs<Creglage*>(entry);
      if (fragment && fragment->GetBeamFlag() == 1) return SetupValueText{"1"};
      return std::nullopt;
    }
    case kSetupIntensity:
      if (const Cproj* projectile = TargetAs<Cproj*>(entry)) {
        const int unit = projectile->GetIntensityUnit();
        return SetupValueText{TrimmedExactNumber(entry.format, projectile->GetIntensity(unit)),
                              std::string(kIntensityWords[unit]), std::nullopt};
      }
      break;
    case kSetupTwoChoice:
      if (const TwoChoice* choice = TargetAs<TwoChoice*>(entry); choice && choice->variable) {
        const char* text = *choice->variable == choice->valueA ? choice->textA : choice->textB;
        return SetupValueText{text, std::nullopt,
                              PrintfText("%s & %s", choice->textA, choice->textB)};
      }
      break;
    case kSetupIngredient:
      return FormatIngredient(entry);
    case kSetupThickness:
    case kSetupReversibleThickness:
      if (const Ctarget* layer = LayerOf(entry)) return SetupValueText{FormatThickness(*layer)};
      break;
    case kSetupThicknessDefect:
      if (const Ctarget* layer = LayerOf(entry))
        return SetupValueText{PrintfText("%1d,", layer->GetErrorMode()) +
                              TrimmedExactNumber("%.3f", layer->GetThicknessError())};
      break;
    case kSetupMainIngredient:
      if (const Compound* material = TargetAs<Compound*>(entry))
        return SetupValueText{TrimmedNumber(PrintfText("%1d", material->GetMainIngredient()))};
      break;
    case kSetupSlitInterval:
      if (const s_slit_one* slit = TargetAs<s_slit_one*>(entry))
        return SetupValueText{FormatSlitInterval(*slit)};
      break;
    case kSetupSlitSwitches:
      if (const s_slit_one* slit = TargetAs<s_slit_one*>(entry))
        return SetupValueText{
            PrintfText("%d,%d,%d", slit->GetUse(), slit->GetShow(), slit->GetUseAperture())};
      break;
    case kSetupMatrixRow:
      if (const auto row = TargetAs<double(*)[6]>(entry))
        return SetupValueText{FormatMatrixRow(*row)};
      if (const SetupMatrixRow row = TargetAs<SetupMatrixRow>(entry); row.values)
        return SetupValueText{FormatMatrixRow(row.values)};
      break;
    default:
      break;
  }
  return std::nullopt;
}

void ParseSetupValue(const SetupEntry& entry, const char* value, int packedVersion) {
  if (const auto* own = std::get_if<SetupBlockValue>(&entry.target)) {
    if (own->read) own->read(value, packedVersion);
    return;
  }
  switch (entry.type) {
    case kSetupText:
      ParseText(TargetAs<SetupText>(entry), value);
      break;
    case kSetupInt:
    case kSetupWord:
      if (int* target = TargetAs<int*>(entry)) {
        if (const auto number = IntegerInRange(entry, value, INT_MIN, INT_MAX))
          *target = static_cast<int>(*number);
      }
      if (bool* target = TargetAs<bool*>(entry)) {
        if (const auto flag = FlagOf(entry, value)) *target = *flag;
      }
      if (BeamParamShape* shape = TargetAs<BeamParamShape*>(entry)) ParseShapeWord(entry, *shape, value);
      if (const auto* access = std::get_if<SetupIntAccess>(&entry.target); access && access->set) {
        if (const auto number = IntegerInRange(entry, value, INT_MIN, INT_MAX))
          access->set(static_cast<int>(*number));
      }
      break;
    case kSetupChargeStateUse:
      if (BLOCK_Compound* block = TargetAs<BLOCK_Compound*>(entry)) {
        if (const auto use = SetupSwitchOf(entry.key, value)) block->SetUseForChargeStates(*use > 0.0 ? 1 : 0);
      }
      break;
    case kSetupDouble:
      if (const auto number = RealInRange(entry, value)) {
        if (double* target = TargetAs<double*>(entry)) *target = *number;
        if (const auto* access = std::get_if<SetupDoubleAccess>(&entry.target); access && access->set)
          access->set(*number);
      }
      break;
    case kSetupShort:
      if (std::int16_t* target = TargetAs<std::int16_t*>(entry)) {
        if (const auto number = IntegerInRange(entry, value, INT16_MIN, INT16_MAX))
          *target = static_cast<std::int16_t>(*number);
      }
      break;
    case kSetupFlagByte:
      if (const auto flag = FlagOf(entry, value)) {
        if (std::uint8_t* target = TargetAs<std::uint8_t*>(entry)) *target = *flag ? 1 : 0;
        if (bool* target = TargetAs<bool*>(entry)) *target = *flag;
      }
      break;
    case kSetupNucleus:
    case kSetupSettingFragment: {
      std::string text(value);
      // The beam and the setting fragment are nuclei the calculations follow: a text that names
      // none would become another nucleus unseen.
      if (TargetAs<Cproj*>(entry) || TargetAs<Creglage*>(entry)) {
        const bool oneLetterSymbols = TargetAs<Creglage*>(entry) == nullptr;
        const bool stageCharges = !oneLetterSymbols;  // the setting fragment's
        if (const std::optional<std::string> fault = Celement::NucleusTextFault(text, oneLetterSymbols, stageCharges)) {
          RefuseSetupValue(entry.key, value, "a nucleus, as 48Ca20+ (" + *fault + ")");
          break;
        }
      }
      if (Cproj* projectile = TargetAs<Cproj*>(entry)) {
        Celement nucleus;
        nucleus.ParseName(text);
        projectile->SetNuclide(nucleus.GetZ(), nucleus.GetN(), nucleus.GetQ());
      } else if (Creglage* fragment = TargetAs<Creglage*>(entry)) {
        fragment->ParseName(text);
      } else if (Celement* nucleus = TargetAs<Celement*>(entry)) {
        nucleus->ParseName(text);
      }
      break;
    }
    case kSetupBeamSetting:
      if (Creglage* fragment = TargetAs<Creglage*>(entry)) {
        if (const auto flag = SetupSwitchOf(entry.key, value)) fragment->SetBeamFlag(*flag == 1.0 ? 1 : 0);
      }
      break;
    case kSetupIntensity:
      if (Cproj* projectile = TargetAs<Cproj*>(entry)) ParseIntensity(entry, *projectile, value);
      break;
    case kSetupTwoChoice:
      if (const TwoChoice* choice = TargetAs<TwoChoice*>(entry); choice && choice->variable)
        ParseTwoChoice(entry, *choice, value);
      break;
    case kSetupIngredient:
      if (Compound* material = TargetAs<Compound*>(entry)) ParseIngredient(entry, *material, value);
      break;
    case kSetupThickness:
    case kSetupReversibleThickness:
      if (Ctarget* layer = LayerOf(entry)) ParseThickness(entry, *layer, value);
      break;
    case kSetupThicknessDefect:
      if (Ctarget* layer = LayerOf(entry)) ParseThicknessDefect(entry, *layer, value);
      break;
    case kSetupMainIngredient:
      if (Compound* material = TargetAs<Compound*>(entry)) {
        if (const auto index = SetupIntegerWithin(entry.key, value, 0, kIngredientSlots - 1, INT_MIN, INT_MAX))
          material->SetMainIngredient(static_cast<int>(*index));
      }
      break;
    case kSetupSlitInterval:
      if (s_slit_one* slit = TargetAs<s_slit_one*>(entry))
        ParseSlitInterval(entry, *slit, value, packedVersion);
      break;
    case kSetupSlitSwitches:
      if (s_slit_one* slit = TargetAs<s_slit_one*>(entry)) ParseSlitSwitches(entry, *slit, value);
      break;
    case kSetupMatrixRow:
      if (const auto row = TargetAs<double(*)[6]>(entry)) ParseMatrixRow(entry, *row, value);
      if (const SetupMatrixRow row = TargetAs<SetupMatrixRow>(entry); row.values)
        ParseMatrixRow(entry, row.values, value);
      break;
    default:
      break;
  }
}

namespace {

// The unit after a bound of a range: the entry's unit without the "(±)" of a half size; none for
// the "1/0" of a switch or a unit of two choices ("sec or %").
std::string RangeUnit(std::string_view unit) {
  if (unit.starts_with("(±)")) unit.remove_prefix(std::string_view("(±)").size());
  if (unit.empty() || unit == "1/0" || unit.find(" or ") != std::string_view::npos) return {};
  return " " + std::string(unit);
}

}  // namespace

std::string ExpectedNumberText(const SetupRange& range, std::string_view unit) {
  const bool anyLow = range.minimum == SetupRange{}.minimum;
  const bool anyHigh = range.maximum == SetupRange{}.maximum;
  const std::string u = RangeUnit(unit);
  const std::string low = PrintfText("%g", range.minimum) + u;
  const std::string high = PrintfText("%g", range.maximum) + u;
  if (anyLow && anyHigh) return "a finite number";
  if (anyHigh && range.minimumExcluded) return "a number above " + low;
  if (anyHigh) return "a number of " + low + " or more";
  if (anyLow) return "a number of " + high + " or less";
  if (range.minimumExcluded) return "a number above " + low + ", up to " + high;
  return "a number from " + low + " to " + high;
}

std::optional<long long> SetupIntegerWithin(std::string_view key, const char* value, long long lowest,
                                            long long highest, long long typeLowest, long long typeHighest) {
  const double low = static_cast<double>(lowest), high = static_cast<double>(highest);
  const double typeLow = static_cast<double>(typeLowest), typeHigh = static_cast<double>(typeHighest);
  // Both bounds quoted whatever the value: a bound that is the type's own as the type's.
  const std::string expected = lowest > typeLowest && highest < typeHighest
                                   ? PrintfText("an integer from %lld to %lld", lowest, highest)
                                   : win::ExpectedWholeNumbers(low, high, typeLow, typeHigh);
  const win::FieldNumber number = win::ReadIntegerField(win::NumberWordOf(value, SetupIo.entryUnit));
  if (number.Ok() && number.value >= low && number.value <= high) return static_cast<long long>(number.value);
  RefuseSetupValue(key, value, expected, win::WholeNumberFault(number, low, high, typeLow, typeHigh));
  return std::nullopt;
}

std::optional<double> SetupRealOf(std::string_view key, const char* value, std::string_view expected) {
  const win::FieldNumber number = win::ReadRealField(win::NumberWordOf(value, SetupIo.entryUnit));
  if (number.Ok()) return number.value;
  RefuseSetupValue(key, value, expected, win::NumberFaultText(number.fault));
  return std::nullopt;
}

bool IsSwitch(double value) { return value == 0.0 || value == 1.0; }

std::optional<double> SetupSwitchOf(std::string_view key, const char* value) {
  const std::optional<double> number = SetupIntegerOf(key, value, "1 or 0");
  if (!number || IsSwitch(*number)) return number;
  RefuseSetupValue(key, value, "1 or 0");
  return std::nullopt;
}

std::optional<double> SetupFiniteRealOf(std::string_view key, const char* value) {
  return SetupRealOf(key, value, "a finite number");
}

std::optional<double> SetupIntegerOf(std::string_view key, const char* value, std::string_view expected) {
  const win::FieldNumber number = win::ReadIntegerField(win::NumberWordOf(value, SetupIo.entryUnit));
  if (number.Ok()) return number.value;
  RefuseSetupValue(key, value, expected, win::NumberFaultText(number.fault));
  return std::nullopt;
}

namespace {

// The numbers of a list read by the whole-field rule; nothing, and the value refused, otherwise.
std::optional<std::vector<double>> ListNumbers(std::string_view key, const char* value, win::NumberRow list,
                                               std::string_view expected) {
  if (list.Ok()) return std::move(list.values);
  RefuseSetupValue(key, value, expected, win::NumberRowFaultText(list));
  return std::nullopt;
}

}  // namespace

std::optional<std::vector<double>> SetupListOf(std::string_view key, const char* value, std::string_view kinds,
                                               std::string_view expected) {
  return ListNumbers(key, value, win::ReadNumberList(value, kinds, SetupIo.entryUnit), expected);
}

std::optional<std::vector<double>> SetupItemsOf(std::string_view key, const char* value, std::string_view kinds,
                                                std::size_t fewest, std::string_view expected) {
  const win::RowFormat items{.kinds = kinds, .fewest = fewest, .most = kinds.size(), .blankSeparated = true};
  return ListNumbers(key, value, win::ReadNumberRow(value, items), expected);
}
