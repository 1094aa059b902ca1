/*
 * Binds document entries to the fields behind option keys: FindOptionRow finds the row,
 * BoundOptionField wraps its field, and EntryOfRow adds the range. Accessors and returned pointers
 * refer to rows of OptionKeyTable, so that table must outlive the entries.
 */
#include "documents/setup/OptionBoundEntries.h"

#include "documents/options/OptionKeyTable.h"

namespace {

// The option key's field, in the form the entry's type reads and writes.
SetupTarget BoundOptionField(const OptionKey& row, int type) {
  // A field of the wanted type is bound directly; otherwise the value passes through
  // GetOptionNumber and SetOptionNumber. Types other than kSetupDouble count as int.
  if (type == kSetupDouble) {
    if (double* const* value = std::get_if<double*>(&row.target)) return *value;
    return SetupDoubleAccess{[&row] { return GetOptionNumber(row); },
                             [&row](double v) { SetOptionNumber(row, v); }};
  }
  if (int* const* value = std::get_if<int*>(&row.target)) return *value;
  // The cast drops a fraction: 2.7 is given as 2.
  return SetupIntAccess{[&row] { return static_cast<int>(GetOptionNumber(row)); },
                        [&row](int v) { SetOptionNumber(row, v); }};
}

}  // namespace

const OptionKey* FindOptionRow(const char* section, const char* key) {
  for (const OptionKey& row : OptionKeyTable())
    if (row.section == section && row.key == key) return &row;
  return nullptr;
}

SetupEntry EntryOfRow(const SetupEntryRow& row, const SpecialTargetFunction& special) {
  SetupEntry entry{row.key, row.type, {}, row.format, row.unit, row.comment};
  // An unknown option key leaves the target empty; special is not asked instead.
  if (!row.optionSection) {
    entry.target = special(row);
  } else if (const OptionKey* option = FindOptionRow(row.optionSection, row.optionKey)) {
    entry.target = BoundOptionField(*option, row.type);
    entry.range = {option->minimum, option->maximum};  // a document refuses what the options do
  }
  return entry;
}

bool IsRowBound(const SetupEntryRow& row, const SpecialTargetFunction& special) {
  if (row.optionSection) return FindOptionRow(row.optionSection, row.optionKey) != nullptr;
  return !std::holds_alternative<std::monostate>(special(row));
}
