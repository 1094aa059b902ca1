#pragma once
// The values of named settings fields taken when a settings dialog opens and put back on
// Cancel. The fields are named by the option-file section and key that store them and are
// found in the option key table, so that a snapshot holds exactly what the file holds; a name
// the table does not know is a programming error (std::logic_error).

#include <string>
#include <variant>
#include <vector>

#include "documents/options/OptionKey.h"

struct SettingsField {
  std::string section;
  std::string key;
};

class SettingsSnapshot {
 public:
  // Every key of the sections named.
  static SettingsSnapshot OfSections(const std::vector<std::string>& sections);
  static SettingsSnapshot OfFields(const std::vector<SettingsField>& fields);

  // Takes the current values (again).
  void Take();
  // Puts the taken values back.
  void Restore() const;
  // Whether every field still holds its taken value.
  bool Unchanged() const;
  std::size_t Size() const { return rows_.size(); }

 private:
  using Value = std::variant<double, std::string>;
  static Value ValueOf(const OptionKey& row);

  std::vector<const OptionKey*> rows_;
  std::vector<Value> values_;
};
