#include "documents/options/CompoundProfile.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "physics/Compound.h"
#include "physics/ElementTables.h"
#include "physics/MassTable.h"
#include "platform/win/Profile.h"
#include "platform/win/RefusedValues.h"

namespace {

constexpr std::size_t kDetectorLineBuffer = 199;
constexpr std::size_t kElementLineBuffer = 99;

// Reads comma-separated fields one by one: each next field exists only when a comma
// precedes it.
class FieldReader {
 public:
  explicit FieldReader(std::string text) : text_(std::move(text)) {}

  long LeadingInteger() const { return std::strtol(text_.c_str(), nullptr, 10); }
  bool Next() {
    const std::size_t comma = text_.find(',', position_);
    if (comma == std::string::npos) return false;
    position_ = comma + 1;
    return true;
  }
  long Integer() const { return std::strtol(text_.c_str() + position_, nullptr, 10); }
  double Real() const { return std::strtod(text_.c_str() + position_, nullptr); }

 private:
  std::string text_;
  std::size_t position_ = 0;
};

std::string ElementKey(int number) { return "ingradient" + std::to_string(number); }

// The first `count` comma-separated fields of a line as numbers (a missing field is left out).
std::vector<double> LeadingFields(const std::string& text, std::size_t count) {
  std::vector<double> fields;
  FieldReader reader(text);
  fields.push_back(std::strtod(text.c_str(), nullptr));
  while (fields.size() < count && reader.Next()) fields.push_back(reader.Real());
  return fields;
}

bool IsWholeNumberInRange(double value, double lowest, double highest) {
  return value >= lowest && value <= highest;
}

// Every number finite; the whole-number fields (count, gas flag) within int, the unit one of
// the layer's thickness units.
bool IsSoundDetectorLine(const std::string& text) {
  const std::vector<double> fields = LeadingFields(text, 6);
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (!std::isfinite(fields[i])) return false;
    if ((i == 0 || i == 5) && !IsWholeNumberInRange(fields[i], INT_MIN, INT_MAX)) return false;
    if (i == 1 && !IsWholeNumberInRange(fields[i], 0, kThicknessUnitCount - 1)) return false;
  }
  return true;
}

// Z of an element, atoms within int, a weight no heavier than the heaviest nucleus (a heavier
// one would give the element a neutron number no int holds).
bool IsSoundElementLine(const std::string& text) {
  const std::vector<double> fields = LeadingFields(text, 3);
  return IsWholeNumberInRange(fields[0], 0, kMaxElementZ) &&
         (fields.size() < 2 || IsWholeNumberInRange(fields[1], INT_MIN, INT_MAX)) &&
         (fields.size() < 3 || (std::isfinite(fields[2]) && fields[2] <= kMassTableMaxA));
}

// The key's line when it is sound; otherwise the line is refused (reported when a list is
// given) and the default line stands for it.
std::string SoundLine(const win::Profile& profile, std::string_view section, const std::string& key,
                      std::string_view defaultLine, std::size_t bufferSize,
                      bool (*isSound)(const std::string&), const char* expected,
                      win::RefusedValues* refused) {
  const std::string line = profile.GetString(section, key, defaultLine, bufferSize);
  if (isSound(line)) return line;
  if (refused) refused->Add(profile.LineOf(section, key), "[" + std::string(section) + "] " + key, line, expected);
  return std::string(defaultLine);
}

}  // namespace

void ReadCompoundProfile(const win::Profile& profile, std::string_view section, Compound& layer,
                         std::string_view defaultDetectorLine, win::RefusedValues* refused) {
  FieldReader detector(SoundLine(profile, section, "detector", defaultDetectorLine, kDetectorLineBuffer,
                                 IsSoundDetectorLine, "finite numbers, the unit code (second) from 0 to 7", refused));
  const int count = static_cast<int>(std::min(detector.LeadingInteger(), 5L));
  bool densityGiven = false;
  double density = 0.0;
  if (detector.Next()) {
    layer.SetUnit(static_cast<int>(detector.Integer()));
    if (detector.Next()) {
      layer.SetThicknessInUnit(detector.Real(), layer.GetUnit());
      if (detector.Next()) {
        density = detector.Real();
        densityGiven = true;
        layer.SetDensity(density);
        if (detector.Next()) {
          layer.SetAngle(detector.Real());
          if (detector.Next()) {
            if (detector.Integer() != 0)
              layer.SetGas();
            else
              layer.SetSolid();
          }
        }
      }
    }
  }

  for (int slot = 1; slot < kIngredientSlots; ++slot) layer.SetIngredientUsed(slot, false, true);
  if (count > 1) layer.EnableMixture();
  for (int slot = 0; slot < count; ++slot) {
    FieldReader element(SoundLine(profile, section, ElementKey(slot + 1), slot == 0 ? "1,10,1" : "6,4,12",
                                  kElementLineBuffer, IsSoundElementLine,
                                  "Z of 0 to 200, a whole number of atoms and a finite weight", refused));
    layer.SetIngredientUsed(slot, true, false);
    layer.SetIngredientZ(slot, static_cast<int>(element.LeadingInteger()), false);
    if (element.Next()) {
      layer.SetIngredientAtoms(slot, static_cast<int>(element.Integer()), false);
      if (element.Next()) layer.SetIngredientWeight(slot, element.Real());
    }
  }
  layer.BuildFormula();
  // The element changes must not replace the density of the file.
  if (densityGiven) layer.SetDensity(density);
}

void WriteCompoundProfile(win::Profile& profile, std::string_view section, const Compound& layer) {
  char line[200];
  std::snprintf(line, sizeof line, "%1d,%1d,%.7g,%.7g,%.3f,%1d  ; Number,State,Thickness,density,angle,SolidGas",
                layer.CountIngredients(), layer.GetUnit(), layer.GetThickness(), layer.GetDensity(),
                layer.GetAngle(), layer.IsGas() ? 1 : 0);
  profile.SetString(section, "detector", line);
  int number = 0;
  for (int slot = 0; slot < kIngredientSlots; ++slot) {
    if (!layer.IsIngredientUsed(slot)) continue;
    std::snprintf(line, sizeof line, "%d,%d,%.3f   ; Z,Atoms,Mass", layer.GetIngredientZ(slot),
                  layer.GetIngredientAtoms(slot), layer.GetIngredientWeight(slot));
    profile.SetString(section, ElementKey(++number), line);
  }
}
