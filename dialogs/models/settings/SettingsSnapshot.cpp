/*
 * Copies the values of chosen option rows and writes them back on request. The two factories
 * select rows from the option key table and end with Take, so a snapshot always has a value for
 * each row. The rows are kept as pointers into that table, and rows_ and values_ correspond by
 * index.
 */
#include "dialogs/models/settings/SettingsSnapshot.h"

#include <stdexcept>

#include "documents/options/OptionKeyTable.h"

namespace {

// Rows that own a value of their own: a key that is only written, or fixed, or written under
// another section shares its target with the row that reads it.
bool OwnsValue(const OptionKey& row) {
  return row.RoundTrips() && row.kind != OptionKind::kLayer;
}

}  // namespace

SettingsSnapshot SettingsSnapshot::OfSections(const std::vector<std::string>& sections) {
  SettingsSnapshot snapshot;
  for (const std::string& section : sections) {
    const std::size_t before = snapshot.rows_.size();
    for (const OptionKey& row : OptionKeyTable())
      if (row.section == section && OwnsValue(row)) snapshot.rows_.push_back(&row);
    // No row added means that the section is unknown or has no row that owns a value.
    if (snapshot.rows_.size() == before) throw std::logic_error("no settings section " + section);
  }
  snapshot.Take();
  return snapshot;
}

SettingsSnapshot SettingsSnapshot::OfFields(const std::vector<SettingsField>& fields) {
  SettingsSnapshot snapshot;
  for (const SettingsField& field : fields) {
    const OptionKey* found = nullptr;
    // The search runs on to the end, so among several matching rows the last one is taken.
    for (const OptionKey& row : OptionKeyTable())
      if (row.section == field.section && row.key == field.key && OwnsValue(row)) found = &row;
    if (!found) throw std::logic_error("no settings field " + field.section + "/" + field.key);
    snapshot.rows_.push_back(found);
  }
  snapshot.Take();
  return snapshot;
}

SettingsSnapshot::Value SettingsSnapshot::ValueOf(const OptionKey& row) {
  if (const TextTarget* text = std::get_if<TextTarget>(&row.target)) return *text->text;
  return GetOptionNumber(row);
}

void SettingsSnapshot::Take() {
  values_.clear();
  for (const OptionKey* row : rows_) values_.push_back(ValueOf(*row));
}

void SettingsSnapshot::Restore() const {
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    const OptionKey& row = *rows_[i];
    // The same test on the target as in ValueOf, so the variant holds the type that std::get asks
    // for here.
    if (const TextTarget* text = std::get_if<TextTarget>(&row.target))
      *text->text = std::get<std::string>(values_[i]);
    else
      SetOptionNumber(row, std::get<double>(values_[i]));
  }
}

bool SettingsSnapshot::Unchanged() const {
  // Exact comparison, without tolerance for numbers: a field changed and set back to the same
  // value counts as unchanged.
  for (std::size_t i = 0; i < rows_.size(); ++i)
    if (ValueOf(*rows_[i]) != values_[i]) return false;
  return true;
}
