// Adding, deleting and sorting records: each rewrites the table into a copy that replaces the file.
#include <algorithm>
#include <charconv>
#include <numeric>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dbf/Dbf.h"
#include "platform/dbf/DbfTable.h"
#include "platform/win/FileReplacement.h"

namespace {

// Sort key of field 1: whole numbers by value, ahead of any other text, which compares as text.
struct SortKey {
  bool isNumber = false;
  unsigned long long number = 0;
  std::string text;

  explicit SortKey(std::string keyText) : text(std::move(keyText)) {
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, number);
    isNumber = !text.empty() && error == std::errc() && stop == end;
  }

  bool operator<(const SortKey& other) const {
    if (isNumber != other.isNumber) return isNumber;
    return isNumber ? number < other.number : text < other.text;
  }
};

// Replaces the table's file by a copy holding its records in `order` (0-based numbers in the
// present file), then the raw records `appended`, and reopens it with record `newCurrent`
// (1-based in the new file, 0 for none) current. The copy is written beside the file, synced and
// renamed over it; on any failure the table stays open as it was and no copy is left behind.
int RewriteTable(DBF& db, const std::vector<std::uint32_t>& order, std::uint32_t newCurrent,
                 std::string_view appended = {}) {
  const DbfTable& table = *db.handle;
  const std::size_t appendedCount = appended.size() / table.RecordLength();
  std::string text = HeaderWithCount(table.header, static_cast<std::uint32_t>(order.size() + appendedCount));
  text.reserve(text.size() + order.size() * table.RecordLength() + appended.size() + 1);
  for (const std::uint32_t index : order) {
    const std::string raw = ReadRawRecord(table, index);
    if (raw.empty()) return kDbfWriteFailed;
    text += raw;
  }
  text += appended;
  text += kDbfEndOfFile;
  const std::string file = table.path;
  switch (win::ReplaceFileContents(file, text)) {
    case win::FileReplacement::kReplaced:
    case win::FileReplacement::kFolderNotSynced:  // the copy is in place: read it from now on
      break;
    case win::FileReplacement::kProtected:
      return kDbfReadOnly;
    case win::FileReplacement::kRenameFailed:
      return kDbfRenameFailed;
    case win::FileReplacement::kWriteFailed:
      return kDbfWriteFailed;
  }
  db.handle.reset();
  if (OpenTable(db, file) != kDbfOk) {
    db.handle.reset();
    db.current_record = db.record_count = 0;
    db.field_count = 0;
    return kDbfReopenFailed;
  }
  if (newCurrent > 0 && newCurrent <= db.record_count) {
    d_getrec(db, newCurrent);
  } else {
    db.current_record = 0;
    d_blank(db);
  }
  return kDbfOk;
}

int CheckWritable(const DBF& db) {
  if (!db.handle) return kDbfNotOpen;
  if (db.access_mode != kDbfAccessReadWrite) return kDbfReadOnly;
  return kDbfOk;
}

// The numbers of every record of the table, in file order.
std::vector<std::uint32_t> EveryRecord(const DBF& db) {
  std::vector<std::uint32_t> order(db.record_count);
  std::iota(order.begin(), order.end(), 0u);
  return order;
}

}  // namespace

int d_addrec(DBF& db) {
  if (const int status = CheckWritable(db); status != kDbfOk) return status;
  // A record written at the end of the file in place could, on a full disk, leave a table that
  // is neither the old nor the new one.
  return RewriteTable(db, EveryRecord(db), db.record_count + 1, db.handle->BlankRecord());
}

int d_delrec(DBF& db) {
  if (const int status = CheckWritable(db); status != kDbfOk) return status;
  if (db.current_record < 1 || db.current_record > db.record_count) return kDbfNoCurrentRecord;
  const std::uint32_t deleted = db.current_record - 1;
  std::vector<std::uint32_t> order;
  order.reserve(db.record_count);
  for (std::uint32_t i = 0; i < db.record_count; ++i)
    if (i != deleted) order.push_back(i);
  const std::uint32_t newCurrent = std::min<std::uint32_t>(db.current_record, order.size());
  return RewriteTable(db, order, newCurrent);
}

int d_sorting(DBF& db) {
  if (const int status = CheckWritable(db); status != kDbfOk) return status;
  // The count was checked against the file's size at opening: these vectors fit in memory.
  const std::uint32_t count = db.record_count;
  std::vector<SortKey> keys;
  keys.reserve(count);
  for (std::uint32_t i = 0; i < count; ++i)
    keys.emplace_back(FieldText(db.handle->fields[0], ReadRawRecord(*db.handle, i)));
  std::vector<std::uint32_t> order = EveryRecord(db);
  std::stable_sort(order.begin(), order.end(),
                   [&](std::uint32_t a, std::uint32_t b) { return keys[a] < keys[b]; });
  if (std::is_sorted(order.begin(), order.end())) return kDbfOk;  // already in key order

  std::uint32_t newCurrent = 0;
  if (db.current_record > 0) {
    const auto position = std::find(order.begin(), order.end(), db.current_record - 1);
    newCurrent = static_cast<std::uint32_t>(position - order.begin()) + 1;
  }
  return RewriteTable(db, order, newCurrent);
}
