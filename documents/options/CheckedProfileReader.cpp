/*
 * Reads typed values from a profile and stores only those within their range. The number methods
 * all end in ReadNumber, which marks the key as known, converts the text and lets a callback test
 * and store the result. Refusals collect in refused_ and the keys asked for in known_, so Show
 * belongs after the last read, when both are complete.
 */
#include "documents/options/CheckedProfileReader.h"

#include <cstdio>
#include <optional>

#include "documents/options/CompoundProfile.h"
#include "documents/options/OptionKey.h"
#include "documents/options/ProfileValues.h"
#include "physics/Cproj.h"
#include "physics/MassTable.h"
#include "platform/win/Profile.h"
#include "platform/win/ProfileRefusals.h"

namespace {

std::string IntegerRangeText(int minimum, int maximum) {
  return "an integer from " + std::to_string(minimum) + " to " + std::to_string(maximum);
}

std::string RealRangeText(double minimum, double maximum) {
  // The default bounds of Real stand for no limit and are tested first, so that the message does
  // not print the largest double. A minimum of 0 alone gives "a finite number of at least 0".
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

CheckedProfileReader::CheckedProfileReader(const win::Profile& profile) : profile_(profile) {}

bool CheckedProfileReader::Has(std::string_view section, std::string_view key) {
  Know(section, key);
  return profile_.HasKey(section, key);
}

void CheckedProfileReader::ReadNumber(std::string_view section, std::string_view key, OptionKind kind,
                                      const std::function<bool(double)>& take, const std::string& expected) {
  // Marked before the value is looked at, so a missing or refused key is never reported as unknown
  // as well.
  Know(section, key);
  win::ReadCheckedProfileValue(profile_, section, key, &refused_,
                               [&](const std::string& text) -> std::optional<win::ValueRefusal> {
                                 const win::FieldNumber number = NumberOfValue(kind, text);
                                 // The callback runs only on a well-formed number and stores it
                                 // itself; returning false leaves the field alone and leads to the
                                 // refusal below.
                                 if (number.Ok() && take(number.value)) return std::nullopt;
                                 return win::ValueRefusal{expected, win::NumberFaultText(number.fault)};
                               });
}

void CheckedProfileReader::Int(std::string_view section, std::string_view key, int& field, int minimum,
                               int maximum) {
  ReadNumber(section, key, OptionKind::kInteger, [&](double number) {
    // Compared as a double before the cast, because converting a number beyond int, such as
    // 3000000000, is undefined.
    if (number < minimum || number > maximum) return false;
    field = static_cast<int>(number);
    return true;
  }, IntegerRangeText(minimum, maximum));
}

void CheckedProfileReader::Flag(std::string_view section, std::string_view key, bool& field) {
  ReadNumber(section, key, OptionKind::kInteger, [&](double number) {
    // Every number but 0 counts as yes, so 2 and -1 do too.
    field = number != 0;
    return true;
  }, "a whole number: 1 yes, 0 no");
}

void CheckedProfileReader::ReadReal(std::string_view section, std::string_view key, double& field,
                                    const std::function<bool(double)>& takes, const std::string& expected) {
  ReadNumber(section, key, OptionKind::kReal, [&](double number) {
    if (!takes(number)) return false;
    field = number;
    return true;
  }, expected);
}

void CheckedProfileReader::Real(std::string_view section, std::string_view key, double& field, double minimum,
                                double maximum) {
  ReadReal(section, key, field, [=](double v) { return v >= minimum && v <= maximum; },
           RealRangeText(minimum, maximum));
}

void CheckedProfileReader::RealAbove(std::string_view section, std::string_view key, double& field, double minimum) {
  char expected[64];
  std::snprintf(expected, sizeof expected, "a number above %g", minimum);
  // The bound itself is refused: with a minimum of 0, the value 0 fails here but passes in Real.
  ReadReal(section, key, field, [=](double v) { return v > minimum; }, expected);
}

void CheckedProfileReader::Nucleus(std::string_view section, int& Z, int& N, int& Q) {
  // Each number is checked on its own, so a refused Z keeps its old value while N and Q may still
  // come from the file.
  Int(section, "Z", Z, 1, kMassTableMaxZ);
  Int(section, "N", N, 0, kMassTableMaxN);
  Int(section, "Q", Q, 0, kMassTableMaxZ);
}

void CheckedProfileReader::Projectile(std::string_view section, Cproj& projectile, int intensityUnit) {
  // The locals start from the current projectile, so whatever is missing or refused goes back
  // unchanged in Assign.
  int Z = projectile.GetZ(), N = projectile.GetN(), Q = projectile.GetQ();
  double energy = projectile.GetEnergy(), intensity = projectile.GetIntensity(intensityUnit);
  Nucleus(section, Z, N, Q);
  Real(section, "Energy", energy, 0.0);
  Real(section, "Intensity", intensity, 0.0);
  // The unit must be the one used to fetch the intensity above, or an unread intensity would
  // change its size.
  projectile.Assign(Cproj(Z, N, Q, energy, intensity, intensityUnit));
}

void CheckedProfileReader::Layer(std::string_view section, Compound& layer, std::string_view defaultDetectorLine) {
  // ReadCompoundProfile works on the profile directly, so its keys are registered here, including
  // ingredient lines beyond the layer's count.
  AddCompoundProfileKeys(known_, section);
  ReadCompoundProfile(profile_, section, layer, defaultDetectorLine, &refused_);
}

void CheckedProfileReader::Show(const std::string& file) {
  AddFindings();
  refused_.Show(file);
}

void CheckedProfileReader::Show(const std::string& file, std::string_view heading) {
  AddFindings();
  refused_.Show(file, heading);
}

void CheckedProfileReader::AddFindings() {
  // Added after the refusals already collected, which therefore come first in the message.
  refused_.AddNotes(profile_.Findings());
  refused_.AddNotes(profile_.UnknownEntries(known_));
}
