#include "documents/options/CompoundProfile.h"

#include "documents/options/ProfileValues.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "physics/Compound.h"
#include "physics/ElementTables.h"
#include "physics/MassTable.h"
#include "platform/win/NumberField.h"
#include "platform/win/NumberRow.h"
#include "platform/win/Profile.h"
#include "platform/win/ProfileRefusals.h"
#include "platform/win/RefusedValues.h"

namespace {

// Fields of the lines: count,unit,thickness,density,angle,gas and Z,atoms,weight.
constexpr std::string_view kDetectorFields = "iirrri";
constexpr std::string_view kElementFields = "iir";
// A layer's tilt stays below this [degrees].
constexpr double kLayerRightAngle = 90.0;

std::string ElementKey(int number) { return "ingradient" + std::to_string(number); }

// The numbers of a line, before its "; comment".
win::NumberRow LineNumbers(std::string_view text, std::string_view kinds) {
  return win::ReadNumberList(text.substr(0, text.find(kValueCommentMark)), kinds);
}

// Every number finite; the whole-number fields (count, gas flag) within int, the unit one of
// the layer's thickness units, the density above 0, the tilt below a right angle.
bool IsSoundDetectorLine(const std::vector<double>& fields) {
  for (std::size_t i = 0; i < fields.size(); ++i)
    if (!std::isfinite(fields[i])) return false;
  const auto at = [&fields](std::size_t i, auto isSound) { return fields.size() <= i || isSound(fields[i]); };
  return at(0, [](double count) { return count >= INT_MIN && count <= INT_MAX; }) &&
         at(1, [](double unit) { return unit >= 0 && unit <= kThicknessUnitCount - 1; }) &&
         at(2, [](double thickness) { return thickness >= 0.0; }) &&
         at(3, [](double density) { return density > 0.0; }) &&
         at(4, [](double angle) { return std::abs(angle) < kLayerRightAngle; }) &&
         at(5, [](double gas) { return gas >= INT_MIN && gas <= INT_MAX; });
}

// Z of an element, atoms above 0, a weight above 0 and no heavier than the heaviest nucleus (a
// heavier one would give the element a neutron number no int holds).
bool IsSoundElementLine(const std::vector<double>& fields) {
  return !fields.empty() && fields[0] >= 0 && fields[0] <= kMaxElementZ &&
         (fields.size() < 2 || (fields[1] >= 1 && fields[1] <= INT_MAX)) &&
         (fields.size() < 3 || (std::isfinite(fields[2]) && fields[2] > 0.0 && fields[2] <= kMassTableMaxA));
}

// The numbers of the key's line when it is sound; otherwise the line is refused (reported when a
// list is given) and the default line stands for it, as it does for a missing key (unless the
// key is given again with a sound line).
std::vector<double> SoundLine(const win::Profile& profile, std::string_view section, const std::string& key,
                              std::string_view defaultLine, std::string_view kinds,
                              bool (*isSound)(const std::vector<double>&), const char* expected,
                              win::RefusedValues* refused) {
  std::vector<double> sound = LineNumbers(defaultLine, kinds).values;
  // Read whole: a line cut short could end in another number.
  win::ReadCheckedProfileValue(profile, section, key, refused,
                               [&](const std::string& line) -> std::optional<win::ValueRefusal> {
                                 win::NumberRow numbers = LineNumbers(line, kinds);
                                 if (!numbers.Ok() || !isSound(numbers.values))
                                   return win::ValueRefusal{expected, win::NumberRowFaultText(numbers)};
                                 sound = std::move(numbers.values);
                                 return std::nullopt;
                               });
  return sound;
}

// A number of a line by its format, with the digits it needs to read back.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
std::string ExactProfileNumber(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return win::ExactNumberText(text, value);
}
#pragma GCC diagnostic pop

}  // namespace

void ReadCompoundProfile(const win::Profile& profile, std::string_view section, Compound& layer,
                         std::string_view defaultDetectorLine, win::RefusedValues* refused) {
  const std::vector<double> detector =
      SoundLine(profile, section, "detector", defaultDetectorLine, kDetectorFields, IsSoundDetectorLine,
                "count,unit,thickness,density,angle,state: finite numbers, the unit code from 0 to 7, a density "
                "above 0 and an angle of less than 90 degrees either way",
                refused);
  const int count = detector.empty() ? 0 : static_cast<int>(std::min(detector[0], 5.0));
  const bool densityGiven = detector.size() > 3;
  if (detector.size() > 1) layer.SetUnit(static_cast<int>(detector[1]));
  if (detector.size() > 2) layer.SetThicknessInUnit(detector[2], layer.GetUnit());
  if (densityGiven) layer.SetDensity(detector[3]);
  if (detector.size() > 4) layer.SetAngle(detector[4]);
  if (detector.size() > 5) {
    if (detector[5] != 0)
      layer.SetGas();
    else
      layer.SetSolid();
  }

  for (int slot = 1; slot < kIngredientSlots; ++slot) layer.SetIngredientUsed(slot, false, true);
  if (count > 1) layer.EnableMixture();
  for (int slot = 0; slot < count; ++slot) {
    const std::vector<double> element =
        SoundLine(profile, section, ElementKey(slot + 1), slot == 0 ? "1,10,1" : "6,4,12", kElementFields,
                  IsSoundElementLine, "Z,atoms,weight: Z of 0 to 200, a whole number of atoms above 0 and a weight "
                  "above 0, up to 700",
                  refused);
    layer.SetIngredientUsed(slot, true, false);
    if (element.empty()) continue;
    layer.SetIngredientZ(slot, static_cast<int>(element[0]), false);
    if (element.size() > 1) layer.SetIngredientAtoms(slot, static_cast<int>(element[1]), false);
    if (element.size() > 2) layer.SetIngredientWeight(slot, element[2]);
  }
  layer.BuildFormula();
  // The element changes must not replace the density of the file.
  if (densityGiven) layer.SetDensity(detector[3]);
}

void WriteCompoundProfile(win::Profile& profile, std::string_view section, const Compound& layer) {
  const std::string detector = std::to_string(layer.CountIngredients()) + "," + std::to_string(layer.GetUnit()) +
                               "," + ExactProfileNumber("%.7g", layer.GetThickness()) + "," +
                               ExactProfileNumber("%.7g", layer.GetDensity()) + "," +
                               ExactProfileNumber("%.3f", layer.GetAngle()) + "," + (layer.IsGas() ? "1" : "0");
  profile.SetString(section, "detector", detector + "  ; Number,State,Thickness,density,angle,SolidGas");
  int number = 0;
  for (int slot = 0; slot < kIngredientSlots; ++slot) {
    if (!layer.IsIngredientUsed(slot)) continue;
    const std::string element = std::to_string(layer.GetIngredientZ(slot)) + "," +
                                std::to_string(layer.GetIngredientAtoms(slot)) + "," +
                                ExactProfileNumber("%.3f", layer.GetIngredientWeight(slot));
    profile.SetString(section, ElementKey(++number), element + "   ; Z,Atoms,Mass");
  }
}

void AddCompoundProfileKeys(win::ProfileKeys& known, std::string_view section) {
  known.Add(section, "detector");
  for (int number = 1; number <= kIngredientSlots; ++number) known.Add(section, ElementKey(number));
}
