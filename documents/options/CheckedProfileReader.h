#pragma once
// Reading the values of a settings file (INI form) with the range each value takes: a value
// that is no number of its range (read whole: not a number and nothing else, beyond the range) is
// refused and its field keeps its value, as it does for a missing key, unless the key is given
// again with a value it takes (win::ReadCheckedProfileValue). Every refusal of the file is told in
// one message, naming line, key and value, once the file is read (Show), before what the profile
// could not place (a key before any section, a key given twice and which of its lines holds:
// win::Profile::Findings) and the keys and sections of the file that the reader never asked for
// (a misspelt key: win::Profile::UnknownEntries).
// The tools' settings files (ISOL catcher, twin solenoid, foil lifetime, peak search) read through it.

#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "documents/options/OptionKey.h"
#include "platform/win/NumberField.h"
#include "platform/win/Profile.h"
#include "platform/win/RefusedValues.h"

class Compound;
class Cproj;

class CheckedProfileReader {
 public:
  explicit CheckedProfileReader(const win::Profile& profile);

  const win::Profile& Profile() const { return profile_; }
  // Every key asked for below is one the reader knows.
  bool Has(std::string_view section, std::string_view key);
  // A key of the file that the reader knows but does not read (kept for the file's own writer), or
  // reads through Profile().
  void Know(std::string_view section, std::string_view key) { known_.Add(section, key); }
  // The whole number the value is (NumberField.h), from minimum to maximum.
  void Int(std::string_view section, std::string_view key, int& field, int minimum, int maximum);
  // The whole number the value is, any; true when it is not 0.
  void Flag(std::string_view section, std::string_view key, bool& field);
  // A finite number from minimum to maximum.
  void Real(std::string_view section, std::string_view key, double& field,
            double minimum = std::numeric_limits<double>::lowest(),
            double maximum = std::numeric_limits<double>::max());
  // A finite number above minimum (a width or a factor above 0).
  void RealAbove(std::string_view section, std::string_view key, double& field, double minimum);
  // Z, N and Q of a nucleus of the mass tables (Z 1 to 200, N 0 to 500, Q 0 to 200).
  void Nucleus(std::string_view section, int& Z, int& N, int& Q);
  // The nucleus with its "Energy" [MeV/u] and "Intensity" (in intensityUnit, a Cproj unit), none
  // below 0; values refused or missing keep the projectile's.
  void Projectile(std::string_view section, Cproj& projectile, int intensityUnit);
  // A material layer (ReadCompoundProfile, its lines refused as it tells); defaultDetectorLine
  // stands for a missing "detector" line.
  void Layer(std::string_view section, Compound& layer, std::string_view defaultDetectorLine);

  // Tells the refusals and the keys and sections not asked for (nothing when there is none) in one
  // message, captioned with the file, under the heading RefusedValues::Show gives or `heading`.
  void Show(const std::string& file);
  void Show(const std::string& file, std::string_view heading);

 private:
  // The key's number of the kind, which `take` takes (returns true) or refuses as not `expected`;
  // the key becomes one the reader knows.
  void ReadNumber(std::string_view section, std::string_view key, OptionKind kind,
                  const std::function<bool(double)>& take, const std::string& expected);
  // The value as a finite number when `takes` agrees, else refused as not `expected`.
  void ReadReal(std::string_view section, std::string_view key, double& field, const std::function<bool(double)>& takes,
                const std::string& expected);
  void AddFindings();

  const win::Profile& profile_;
  win::RefusedValues refused_;
  win::ProfileKeys known_;
};
