#pragma once
// Entry tables of global sections whose entries mostly stand for the same setting as a key of
// the option file: such an entry is bound to the field that the option key's row names, so
// the document and the option file always share one value.

#include <functional>

#include "documents/options/OptionKey.h"
#include "documents/setup/SetupEntry.h"

struct SetupEntryRow {
  const char* key;
  int type;
  const char* format;
  const char* unit;
  const char* comment;
  const char* optionSection;  // null: the entry has a record of its own
  const char* optionKey;
};

// The target of a row without an option key (monostate: none).
using SpecialTargetFunction = std::function<SetupTarget(const SetupEntryRow&)>;

// The option key table's row of a section and key; null when there is none.
const OptionKey* FindOptionRow(const char* section, const char* key);
// The entry of a row, bound to its option key's field or to the special target.
SetupEntry EntryOfRow(const SetupEntryRow& row, const SpecialTargetFunction& special);
// Whether the row finds its option key, or has a special target.
bool IsRowBound(const SetupEntryRow& row, const SpecialTargetFunction& special);
