// Opening, closing and creating tables; reading and writing single records and fields.
#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string_view>

#include "platform/dbf/Dbf.h"
#include "platform/dbf/DbfTable.h"
#include "platform/win/FileReplacement.h"

DBF::DBF() = default;
DBF::~DBF() = default;

namespace {

// Limits of the format: one byte for a field's width, a ten-character field name, two bytes
// for the header and record lengths.
constexpr int kMaximumFieldWidth = 255;
constexpr std::size_t kMaximumFieldName = 10;
constexpr std::size_t kMaximumFields = (0xFFFF - 33) / 32;
bool HasDbfExtension(const std::string& file) {
  std::string extension = std::filesystem::path(file).extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return extension == ".dbf";
}

bool IsReadable(const std::string& file) {
  std::error_code error;
  return std::filesystem::is_regular_file(file, error) && std::ifstream(file).good();
}

void ResetCounts(DBF& db) {
  db.current_record = 0;
  db.record_count = 0;
  db.field_count = 0;
  db.access_mode = kDbfAccessReadOnly;
  db.damage.clear();
}

bool IsValidFieldSpec(const DbfFieldSpec& field) {
  const bool knownType = std::string_view("CNDL").find(field.type) != std::string_view::npos;
  return knownType && !field.name.empty() && field.name.size() <= kMaximumFieldName &&
         field.width >= 1 && field.width <= kMaximumFieldWidth && field.decimals >= 0 &&
         field.decimals <= field.width;
}

}  // namespace

int d_open(DBF& db, int access) {
  if (db.handle) d_close(db);
  ResetCounts(db);
  if (!HasDbfExtension(db.filename) || !IsReadable(db.filename)) return kDbfCannotOpen;
  return OpenTable(db, db.filename, access);
}

int d_close(DBF& db) {
  if (!db.handle) return kDbfNotOpen;
  db.handle.reset();
  ResetCounts(db);
  MarkChanged(db);
  return kDbfOk;
}

int d_create(DBF& db, const std::vector<DbfFieldSpec>& fields, const std::vector<DbfRecordTexts>& records,
             DbfFieldPlace* misfit) {
  if (db.handle) d_close(db);
  ResetCounts(db);
  if (fields.empty() || fields.size() > kMaximumFields || !HasDbfExtension(db.filename) ||
      !std::all_of(fields.begin(), fields.end(), IsValidFieldSpec))
    return kDbfBadFieldSpec;
  const std::string header = NewTableHeader(fields);
  const std::vector<DbfFieldLayout> layout = FieldLayoutOf(header);
  const std::string blank(static_cast<std::size_t>(layout.back().offset + layout.back().width), ' ');
  std::string text = HeaderWithCount(header, static_cast<std::uint32_t>(records.size()));
  text.reserve(text.size() + records.size() * blank.size() + 1);
  for (std::size_t r = 0; r < records.size(); ++r) {
    std::string raw = blank;
    for (std::size_t f = 0; f < records[r].size(); ++f) {
      const int status = f >= layout.size()                              ? kDbfNoSuchField
                         : !PutFieldText(layout[f], raw, records[r][f]) ? kDbfTextTooLong
                                                                         : kDbfOk;
      if (status == kDbfOk) continue;
      if (misfit) *misfit = {r, static_cast<int>(f) + 1};
      return status;
    }
    text += raw;
  }
  switch (win::ReplaceFileContents(db.filename, text + kDbfEndOfFile)) {
    case win::FileReplacement::kReplaced:
    case win::FileReplacement::kFolderNotSynced:  // the file is there; the next write syncs
      return d_open(db);
    case win::FileReplacement::kProtected:
      return kDbfReadOnly;
    default:
      return kDbfWriteFailed;
  }
}

int d_getrec(DBF& db, std::uint32_t record) {
  if (!db.handle) return kDbfNotOpen;
  if (record < 1 || record > db.record_count) return kDbfNoSuchRecord;
  std::string raw = ReadRawRecord(*db.handle, record - 1);
  if (raw.empty()) return kDbfNoSuchRecord;
  db.handle->record = std::move(raw);
  db.current_record = record;
  return kDbfOk;
}

int d_getfld(const DBF& db, int field, std::string& text) {
  text.clear();
  if (!db.handle) return kDbfNotOpen;
  if (field < 1 || field > db.field_count) return kDbfNoSuchField;
  if (db.current_record == 0) return kDbfNoCurrentRecord;
  text = FieldText(db.handle->fields[field - 1], db.handle->record);
  return kDbfOk;
}

int d_getfld(const DBF& db, int field, char* buffer, std::size_t bufferSize) {
  std::string text;
  int status = d_getfld(db, field, text);
  if (bufferSize == 0) return status == kDbfOk ? kDbfTextTooLong : status;
  const std::size_t copied = std::min(text.size(), bufferSize - 1);
  std::memcpy(buffer, text.data(), copied);
  buffer[copied] = '\0';
  if (status == kDbfOk && copied < text.size()) status = kDbfTextTooLong;
  return status;
}

int d_putfld(DBF& db, int field, std::string_view text) {
  if (!db.handle) return kDbfNotOpen;
  if (field < 1 || field > db.field_count) return kDbfNoSuchField;
  return PutFieldText(db.handle->fields[field - 1], db.handle->record, text) ? kDbfOk : kDbfTextTooLong;
}

int d_blank(DBF& db) {
  if (!db.handle) return kDbfNotOpen;
  db.handle->record = db.handle->BlankRecord();
  return kDbfOk;
}

int d_putrec(DBF& db, std::uint32_t record) {
  if (!db.handle) return kDbfNotOpen;
  if (db.access_mode != kDbfAccessReadWrite) return kDbfReadOnly;
  if (record < 1 || record > db.record_count) return kDbfNoSuchRecord;
  db.handle->record[0] = ' ';  // never written as deleted
  MarkChanged(db);
  if (!WriteRecordInPlace(*db.handle, record - 1, db.handle->record)) return kDbfWriteFailed;
  db.current_record = record;
  return kDbfOk;
}
