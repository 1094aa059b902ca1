#pragma once
// Library-internal view of an open table: the open file, its header as read, the byte layout
// of a record and the record buffer that d_getrec fills and d_putrec writes.
//
// A dBASE III file is a 32-byte file header (bytes 4-7: record count, 8-9: header length,
// 10-11: record length, little-endian), one 32-byte descriptor per field, the byte 0x0D, then
// the records of record-length bytes each (a deletion mark and the fields) and an optional
// end-of-file byte 0x1A.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dbf/Dbf.h"

inline constexpr char kDbfEndOfFile = 0x1A;  // may follow the last record

struct DbfFieldLayout {
  std::string name;
  char type = 'C';
  int offset = 0;  // byte offset in the raw record; byte 0 is the deletion mark
  int width = 0;
  int decimals = 0;
};

struct DbfTable {
  std::string path;     // the file that is open (db.filename at d_open)
  int descriptor = -1;  // open for reading, and for writing in kDbfAccessReadWrite
  std::string header;   // the header bytes as in the file (descriptors and 0x0D included)
  std::uint32_t recordCount = 0;
  std::vector<DbfFieldLayout> fields;
  std::string record;  // raw record bytes (deletion mark and every field), blank-padded

  ~DbfTable();
  std::size_t RecordLength() const { return record.size(); }
  std::string BlankRecord() const { return std::string(RecordLength(), ' '); }
  // Byte offset of record `index` (0-based) in the file.
  std::uint64_t RecordOffset(std::uint64_t index) const {
    return header.size() + index * RecordLength();
  }
};

// Opens `file` and fills db (counts, access mode, buffer of record 1); for writing when `access`
// asks for it and the file allows it. A file whose header disagrees with its field descriptors or
// its size is refused with kDbfDamaged and the reason in db.damage.
int OpenTable(DBF& db, const std::string& file, int access = kDbfAccessReadWrite);

// Gives db a revision no table has had before (Dbf.h): called whenever a table is opened,
// closed or a record of its file written.
void MarkChanged(DBF& db);

// The header and descriptors of a new table with these fields (already checked) and no record.
std::string NewTableHeader(const std::vector<DbfFieldSpec>& fields);
// A copy of a header with another record count and today's date of last update.
std::string HeaderWithCount(const std::string& header, std::uint32_t recordCount);

// The raw bytes of record `index` (0-based) of the file; empty when it cannot be read.
std::string ReadRawRecord(const DbfTable& table, std::uint32_t index);

// Writes record `index` in place and syncs it. On failure the record's old bytes are put back
// as far as the file allows, and false is returned.
bool WriteRecordInPlace(const DbfTable& table, std::uint32_t index, std::string_view raw);

// The field layout a header describes, up to its 0x0D.
std::vector<DbfFieldLayout> FieldLayoutOf(std::string_view header);

// The text of one field of a raw record, with the blanks removed as the header describes.
std::string FieldText(const DbfFieldLayout& field, std::string_view rawRecord);
// Puts text into the field of a raw record: text fields left-aligned, the others right-aligned,
// both padded with blanks. False, and the record unchanged, for a text longer than the field.
bool PutFieldText(const DbfFieldLayout& field, std::string& rawRecord, std::string_view text);
