// Opening, closing and creating tables; reading and writing single records and fields.
#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string_view>

#include "platform/dbf/Dbf.h"
#include "platform/dbf/DbfTable.h"

DbfTable::~DbfTable() {
  if (shapelib) DBFClose(shapelib);
}

DBF::DBF() = default;
DBF::~DBF() = default;

namespace {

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
}

bool IsTextField(char type) { return type == 'C'; }

void MarkChanged(DBF& db) {
  static std::uint64_t lastRevision = 0;
  db.revision = ++lastRevision;
}

}  // namespace

bool ReadFieldLayout(DBFHandle shapelib, std::vector<DbfFieldLayout>& fields) {
  fields.clear();
  const int count = DBFGetFieldCount(shapelib);
  int offset = 1;  // byte 0 of a record is the deletion mark
  for (int i = 0; i < count; ++i) {
    char name[XBASE_FLDNAME_LEN_READ + 1] = {};
    int width = 0;
    int decimals = 0;
    DBFGetFieldInfo(shapelib, i, name, &width, &decimals);
    fields.push_back({name, DBFGetNativeFieldType(shapelib, i), offset, width, decimals});
    offset += width;
  }
  return !fields.empty();
}

std::string ReadRawRecord(const DbfTable& table, int index) {
  const char* raw = DBFReadTuple(table.shapelib, index);
  return raw ? std::string(raw, table.RecordLength()) : std::string();
}

std::string FieldText(const DbfFieldLayout& field, std::string_view rawRecord) {
  if (rawRecord.size() < static_cast<std::size_t>(field.offset + field.width)) return {};
  std::string_view text = rawRecord.substr(field.offset, field.width);
  const std::size_t last = text.find_last_not_of(' ');
  text = last == std::string_view::npos ? std::string_view() : text.substr(0, last + 1);
  if (!IsTextField(field.type)) {
    const std::size_t first = text.find_first_not_of(' ');
    text = first == std::string_view::npos ? std::string_view() : text.substr(first);
  }
  return std::string(text);
}

int OpenTable(DBF& db, const std::string& file) {
  MarkChanged(db);
  if (!HasDbfExtension(file) || !IsReadable(file)) return kDbfCannotOpen;
  int accessMode = kDbfAccessReadWrite;
  DBFHandle shapelib = DBFOpen(file.c_str(), "rb+");
  if (!shapelib) {
    accessMode = kDbfAccessReadOnly;
    shapelib = DBFOpen(file.c_str(), "rb");
  }
  if (!shapelib) return kDbfNotADatabase;
  auto table = std::make_unique<DbfTable>();
  table->path = file;
  table->shapelib = shapelib;
  if (!ReadFieldLayout(shapelib, table->fields)) return kDbfNotADatabase;
  const DbfFieldLayout& lastField = table->fields.back();
  table->record = std::string(lastField.offset + lastField.width, ' ');

  db.handle = std::move(table);
  db.access_mode = accessMode;
  db.field_count = static_cast<int>(db.handle->fields.size());
  db.record_count = static_cast<std::uint32_t>(DBFGetRecordCount(shapelib));
  db.current_record = 0;
  if (db.record_count > 0) d_getrec(db, 1);
  return kDbfOk;
}

int d_open(DBF& db) {
  if (db.handle) d_close(db);
  ResetCounts(db);
  return OpenTable(db, db.filename);
}

int d_close(DBF& db) {
  if (!db.handle) return kDbfNotOpen;
  db.handle.reset();
  ResetCounts(db);
  MarkChanged(db);
  return kDbfOk;
}

int d_create(DBF& db, const std::vector<DbfFieldSpec>& fields) {
  if (db.handle) d_close(db);
  ResetCounts(db);
  if (fields.empty() || !HasDbfExtension(db.filename)) return kDbfBadFieldSpec;
  for (const DbfFieldSpec& field : fields) {
    const bool knownType = std::string_view("CNDL").find(field.type) != std::string_view::npos;
    if (!knownType || field.name.empty() || field.name.size() > XBASE_FLDNAME_LEN_WRITE ||
        field.width < 1 || field.width > XBASE_FLD_MAX_WIDTH)
      return kDbfBadFieldSpec;
  }
  DBFHandle shapelib = DBFCreate(db.filename.c_str());
  if (!shapelib) return kDbfWriteFailed;
  for (const DbfFieldSpec& field : fields) {
    if (DBFAddNativeFieldType(shapelib, field.name.c_str(), field.type, field.width,
                              field.decimals) < 0) {
      DBFClose(shapelib);
      return kDbfBadFieldSpec;
    }
  }
  DBFClose(shapelib);
  return d_open(db);
}

int d_getrec(DBF& db, std::uint32_t record) {
  if (!db.handle) return kDbfNotOpen;
  if (record < 1 || record > db.record_count) return kDbfNoSuchRecord;
  std::string raw = ReadRawRecord(*db.handle, static_cast<int>(record - 1));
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
  const DbfFieldLayout& layout = db.handle->fields[field - 1];
  if (text.size() > static_cast<std::size_t>(layout.width)) return kDbfTextTooLong;
  // Text fields are left-aligned, numbers right-aligned, both padded with blanks.
  std::string padded(layout.width, ' ');
  const std::size_t start = IsTextField(layout.type) ? 0 : layout.width - text.size();
  padded.replace(start, text.size(), text);
  db.handle->record.replace(layout.offset, layout.width, padded);
  return kDbfOk;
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
  if (!DBFWriteTuple(db.handle->shapelib, static_cast<int>(record - 1), db.handle->record.data()))
    return kDbfWriteFailed;
  DBFUpdateHeader(db.handle->shapelib);  // flushes the record to the file
  db.current_record = record;
  return kDbfOk;
}

int d_addrec(DBF& db) {
  if (!db.handle) return kDbfNotOpen;
  if (db.access_mode != kDbfAccessReadWrite) return kDbfReadOnly;
  std::string blank = db.handle->BlankRecord();
  MarkChanged(db);
  if (!DBFWriteTuple(db.handle->shapelib, static_cast<int>(db.record_count), blank.data()))
    return kDbfWriteFailed;
  DBFUpdateHeader(db.handle->shapelib);
  db.record_count += 1;
  db.current_record = db.record_count;
  db.handle->record = std::move(blank);
  return kDbfOk;
}
