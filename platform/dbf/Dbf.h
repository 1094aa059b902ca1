#pragma once
// Database files: the nuclide and isomer databases are dBASE III tables ("*.dbf") read and
// written record by record through the functions below.
//
// How a table is seen through a DBF record
//  - A table is a sequence of records numbered 1 .. record_count; every record has the same
//    fields, numbered 1 .. field_count in the order of the file's field descriptors.
//  - Field 1 is the key. The tables of this program are kept sorted by ascending key: keys that
//    are whole numbers ("82126") compare as numbers, other keys as text after them.
//  - The DBF record holds one record's buffer. d_getrec copies record n of the file into the
//    buffer and makes n the current record; d_getfld reads a field of the buffer; d_putfld and
//    d_blank change only the buffer; d_putrec(n) writes the buffer into record n of the file.
//    Nothing else moves records, so a record number read with d_getrec stays valid for the
//    matching d_putrec. Only d_delrec and d_sorting renumber records.
//  - Fields round-trip as text: what d_putfld stores, d_putrec writes and d_getrec/d_getfld
//    read back is the same text, except that trailing blanks are not kept (dBASE pads
//    character fields with blanks). Text fields ('C') keep their leading blanks; the blanks
//    around numeric, date and logical fields are removed on reading. A text longer than the
//    field's width is refused, never cut.
//  - d_addrec, d_delrec, d_sorting and d_create write the whole file into a temporary file
//    beside it, sync it and rename it over the old one, so a failure leaves the old file as it
//    was and no temporary file behind.
//  - No write reports success unless it reached the disk. A failed write (full disk, size
//    limit) is reported and leaves the table readable with its old records: d_putrec puts the
//    record's old bytes back, the others leave the old file in place.
//  - The file name must name an existing file ending in ".dbf" (any case). d_open checks the
//    header against the field descriptors and the file's size and refuses a damaged table;
//    DbfStatusText words the refusal with the file's name.
//
// A new record is made as: d_addrec, d_blank, one d_putfld per field, d_putrec(current).
//
// Every function returns 0 on success or a negative DbfStatus code; the four codes -1 .. -4 of
// d_delrec and d_sorting are the ones the record editors put into words.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct DbfTable;  // the open table: shapelib handle, field layout, record buffer (library-internal)

enum DbfStatus : int {
  kDbfOk = 0,
  kDbfReadOnly = -1,       // the table is not open for writing ("protected")
  kDbfWriteFailed = -2,    // the file or its temporary copy could not be written
  kDbfRenameFailed = -3,   // the temporary copy could not replace the file
  kDbfReopenFailed = -4,   // the rewritten file could not be opened again; the table is closed
  kDbfNotOpen = -5,        // no table is open in this record
  kDbfNoSuchRecord = -6,   // record number outside 1 .. record_count
  kDbfNoSuchField = -7,    // field number outside 1 .. field_count
  kDbfTextTooLong = -8,    // text longer than the field (d_putfld), or than the buffer (d_getfld)
  kDbfCannotOpen = -9,     // the file is missing, unreadable or not named "*.dbf"
  kDbfNotADatabase = -10,  // the file is not a dBASE table with at least one field
  kDbfNoCurrentRecord = -11,
  kDbfBadFieldSpec = -12,  // d_create: a field name, type or width the format cannot hold
  kDbfDamaged = -13,       // the header disagrees with the field descriptors or the file size
};

// Access modes.
constexpr int kDbfAccessReadOnly = 0;
constexpr int kDbfAccessReadWrite = 2;

// One database table. Callers set filename before d_open, read the counts and the access mode,
// and may read or set current_record before passing it to d_getrec or d_putrec.
struct DBF {
  DBF();
  ~DBF();  // closes the table when it is still open
  DBF(const DBF&) = delete;
  DBF& operator=(const DBF&) = delete;

  std::string filename;                  // full path of the file
  std::uint32_t current_record = 0;      // 1-based number of the record in the buffer; 0 for none
  std::uint32_t record_count = 0;        // number of records in the file
  int field_count = 0;                   // number of fields of every record
  int access_mode = kDbfAccessReadOnly;  // kDbfAccessReadWrite when open for writing
  std::unique_ptr<DbfTable> handle;      // non-null while the table is open
  std::string damage;                    // why d_open found the file damaged (kDbfDamaged)
  // Changes, to a number no table has had before, whenever the table is opened, closed or a
  // record of its file written: copies of its records taken at one revision stay those of the
  // file while the revision stays.
  std::uint64_t revision = 0;
};

// A sentence for the user about a status of a call on db, naming the file: e.g. "The
// database file \"/x/isomer.dbf\" is damaged: its header counts 50 records, the file holds 4."
std::string DbfStatusText(const DBF& db, int status);

// Opens the file named in db.filename, for reading and writing when the file allows it, else
// read-only; kDbfAccessReadOnly opens it for reading only, even when the file could be written.
// An open table is closed first. Record 1 becomes current when there is one.
int d_open(DBF& db, int access = kDbfAccessReadWrite);

// Closes the table (pending writes are flushed).
int d_close(DBF& db);

// Makes record `record` (1-based) current: its fields are copied into the buffer.
int d_getrec(DBF& db, std::uint32_t record);

// Copies field `field` (1-based) of the buffer into `buffer` of `bufferSize` bytes, always
// terminated; a longer text is cut to bufferSize - 1 characters and kDbfTextTooLong returned.
// On any failure the buffer holds the empty text (when bufferSize > 0).
int d_getfld(const DBF& db, int field, char* buffer, std::size_t bufferSize);
template <std::size_t N>
int d_getfld(const DBF& db, int field, char (&buffer)[N]) {
  return d_getfld(db, field, buffer, N);
}
// The same into a string (never cut); the text is empty on failure.
int d_getfld(const DBF& db, int field, std::string& text);

// Sets field `field` of the buffer to text; a text longer than the field's width is refused
// (kDbfTextTooLong) and the buffer keeps its old text.
int d_putfld(DBF& db, int field, std::string_view text);

// Writes the buffer into record `record` (1..record_count), which becomes current.
int d_putrec(DBF& db, std::uint32_t record);

// Appends a blank record to the file (a rewrite of the whole file) and makes it current.
int d_addrec(DBF& db);

// Clears every field of the buffer.
int d_blank(DBF& db);

// Deletes the current record from the file; the records after it move up by one. The record
// that followed it (or the new last record) becomes current; none when the table is empty.
int d_delrec(DBF& db);

// Sorts the file by field 1 (stable for equal keys). The record that was current stays
// current under its new number.
int d_sorting(DBF& db);

// Writes a text listing of the table's structure (file, counts, field descriptors) to
// `listing`; returns 0 when it was written.
int d_stat(const DBF& db, const std::filesystem::path& listing);

// A field of a table to create: name of at most 10 characters, dBASE type letter ('C' text,
// 'N' number, 'D' date, 'L' logical), width in characters and decimals of a number.
struct DbfFieldSpec {
  std::string name;
  char type = 'C';
  int width = 0;
  int decimals = 0;
};

// The texts of one record's fields, field 1 first; the fields not given are blank.
using DbfRecordTexts = std::vector<std::string>;

// Where a text that does not fit stands: its record (from 0) and field (from 1).
struct DbfFieldPlace {
  std::size_t record = 0;
  int field = 0;
};

// Creates a table with these fields holding these records, in their order, at db.filename
// (replacing any file there that may be written, in one writing) and opens it for writing. A
// text longer than its field, or a record of more texts than fields, refuses the whole table
// (kDbfTextTooLong or kDbfNoSuchField, nothing written; `misfit`, when given, names its place).
int d_create(DBF& db, const std::vector<DbfFieldSpec>& fields, const std::vector<DbfRecordTexts>& records = {},
             DbfFieldPlace* misfit = nullptr);
