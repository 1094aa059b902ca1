#include "documents/options/CompoundProfile.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "physics/Compound.h"
#include "platform/win/Profile.h"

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

}  // namespace

void ReadCompoundProfile(const win::Profile& profile, std::string_view section, Compound& layer,
                         std::string_view defaultDetectorLine) {
  FieldReader detector(profile.GetString(section, "detector", defaultDetectorLine, kDetectorLineBuffer));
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
    FieldReader element(profile.GetString(section, ElementKey(slot + 1),
                                          slot == 0 ? "1,10,1" : "6,4,12", kElementLineBuffer));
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
