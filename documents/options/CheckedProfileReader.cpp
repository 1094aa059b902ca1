#include "documents/options/CheckedProfileReader.h"

#include <cstdio>
#include <optional>

#include "documents/options/CompoundProfile.h"
#include "documents/options/OptionKey.h"
#include "documents/options/ProfileValues.h"
#include "physics/Cproj.h"
#include "physics/MassTable.h"
#include "platform/win/Profile.h"

namespace {

std::string IntegerRangeText(int minimum, int maximum) {
  return "an integer from " + std::to_string(minimum) + " to " + std::to_string(maximum);
}

std::string RealRangeText(double minimum, double maximum) {
  if (minimum == std::numeric_limits<double>::lowest() && maximum == std::numeric_limits<double>::max())
    return "a finite number";
  char text[96];
  if (maximum == std::numeric_limits<double>::max())
    std::snprintf(text, sizeof text, "a finite number of at least %g", minimum);
  else
    std::snprintf(text, sizeof text, "a number from %g to %g", minimum, maximum);
  return text;
}

}  // namespace

CheckedProfileReader::CheckedProfileReader(const win::Profile& profile) : profile_(profile) {
  refused_.AddNotes(profile.Findings());
}

bool CheckedProfileReader::Has(std::string_view section, std::string_view key) {
  Know(section, key);
  return profile_.HasKey(section, key);
}

std::optional<std::string> CheckedProfileReader::ValueOf(std::string_view section, std::string_view key) {
  Know(section, key);
  return profile_.Value(section, key);
}

void CheckedProfileReader::Refuse(std::string_view section, std::string_view key, const std::string& value,
                                  const std::string& expected, win::NumberFault fault) {
  refused_.Add(profile_.LineOf(section, key), "[" + std::string(section) + "] " + std::string(key), value, expected,
               win::NumberFaultText(fault));
}

void CheckedProfileReader::Int(std::string_view section, std::string_view key, int& field, int minimum,
                               int maximum) {
  const std::optional<std::string> text = ValueOf(section, key);
  if (!text) return;
  const win::FieldNumber number = NumberOfValue(OptionKind::kInteger, *text);
  if (number.Ok() && number.value >= minimum && number.value <= maximum) {
    field = static_cast<int>(number.value);
    return;
  }
  Refuse(section, key, *text, IntegerRangeText(minimum, maximum), number.fault);
}

void CheckedProfileReader::Flag(std::string_view section, std::string_view key, bool& field) {
  const std::optional<std::string> text = ValueOf(section, key);
  if (!text) return;
  const win::FieldNumber number = NumberOfValue(OptionKind::kInteger, *text);
  if (number.Ok())
    field = number.value != 0;
  else
    Refuse(section, key, *text, "a whole number: 1 yes, 0 no", number.fault);
}

void CheckedProfileReader::ReadReal(std::string_view section, std::string_view key, double& field,
                                    const std::function<bool(double)>& takes, const std::string& expected) {
  const std::optional<std::string> text = ValueOf(section, key);
  if (!text) return;
  const win::FieldNumber number = NumberOfValue(OptionKind::kReal, *text);
  if (number.Ok() && takes(number.value)) {
    field = number.value;
    return;
  }
  Refuse(section, key, *text, expected, number.fault);
}

void CheckedProfileReader::Real(std::string_view section, std::string_view key, double& field, double minimum,
                                double maximum) {
  ReadReal(section, key, field, [=](double v) { return v >= minimum && v <= maximum; },
           RealRangeText(minimum, maximum));
}

void CheckedProfileReader::RealAbove(std::string_view section, std::string_view key, double& field, double minimum) {
  char expected[64];
  std::snprintf(expected, sizeof expected, "a number above %g", minimum);
  ReadReal(section, key, field, [=](double v) { return v > minimum; }, expected);
}

void CheckedProfileReader::Nucleus(std::string_view section, int& Z, int& N, int& Q) {
  Int(section, "Z", Z, 1, kMassTableMaxZ);
  Int(section, "N", N, 0, kMassTableMaxN);
  Int(section, "Q", Q, 0, kMassTableMaxZ);
}

void CheckedProfileReader::Projectile(std::string_view section, Cproj& projectile, int intensityUnit) {
  int Z = projectile.GetZ(), N = projectile.GetN(), Q = projectile.GetQ();
  double energy = projectile.GetEnergy(), intensity = projectile.GetIntensity(intensityUnit);
  Nucleus(section, Z, N, Q);
  Real(section, "Energy", energy, 0.0);
  Real(section, "Intensity", intensity, 0.0);
  projectile.Assign(Cproj(Z, N, Q, energy, intensity, intensityUnit));
}

void CheckedProfileReader::Layer(std::string_view section, Compound& layer, std::string_view defaultDetectorLine) {
  AddCompoundProfileKeys(known_, section);
  ReadCompoundProfile(profile_, section, layer, defaultDetectorLine, &refused_);
}

void CheckedProfileReader::Show(const std::string& file) {
  AddUnknownEntries();
  refused_.Show(file);
}

void CheckedProfileReader::Show(const std::string& file, std::string_view heading) {
  AddUnknownEntries();
  refused_.Show(file, heading);
}
