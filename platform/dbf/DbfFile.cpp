// The dBASE III file itself: reading and checking the header, reading records and writing them
// in place so that a failed write never damages the table.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>

#include "platform/dbf/DbfTable.h"

namespace {

constexpr std::size_t kFileHeaderSize = 32;
constexpr std::size_t kDescriptorSize = 32;
constexpr char kHeaderEnd = 0x0D;
constexpr unsigned char kDbaseIII = 0x03;
constexpr unsigned char kWindowsAnsiDriver = 0x57;  // language driver byte of new tables

// Byte positions in the file header and in a field descriptor.
constexpr std::size_t kDateAt = 1;  // year - 1900, month, day of the last update
constexpr std::size_t kRecordCountAt = 4;
constexpr std::size_t kHeaderLengthAt = 8;
constexpr std::size_t kRecordLengthAt = 10;
constexpr std::size_t kLanguageDriverAt = 29;
constexpr std::size_t kFieldNameLength = 11;  // with its terminating zero
constexpr std::size_t kFieldTypeAt = 11;
constexpr std::size_t kFieldWidthAt = 16;
constexpr std::size_t kFieldDecimalsAt = 17;

std::uint32_t ReadLittleEndian(std::string_view bytes, std::size_t at, std::size_t size) {
  std::uint32_t value = 0;
  for (std::size_t i = size; i-- > 0;)
    value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

void PutLittleEndian(std::string& bytes, std::size_t at, std::size_t size, std::uint32_t value) {
  for (std::size_t i = 0; i < size; ++i) bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

void PutToday(std::string& header) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  header[kDateAt] = static_cast<char>(local.tm_year);
  header[kDateAt + 1] = static_cast<char>(local.tm_mon + 1);
  header[kDateAt + 2] = static_cast<char>(local.tm_mday);
}

// Reads size bytes at offset; fewer at the end of the file or on an error.
std::string ReadAt(int descriptor, std::uint64_t offset, std::size_t size) {
  std::string bytes(size, '\0');
  std::size_t done = 0;
  while (done < size) {
    const ssize_t read = ::pread(descriptor, bytes.data() + done, size - done,
                                 static_cast<off_t>(offset + done));
    if (read < 0 && errno == EINTR) continue;
    if (read <= 0) break;
    done += static_cast<std::size_t>(read);
  }
  bytes.resize(done);
  return bytes;
}

// Writes every byte at offset; false at the first write that fails or writes nothing (a full
// disk, a size limit). What was written before the failure stays written.
bool WriteAt(int descriptor, std::string_view bytes, std::uint64_t offset) {
  while (!bytes.empty()) {
    const ssize_t written = ::pwrite(descriptor, bytes.data(), bytes.size(), static_cast<off_t>(offset));
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(written));
    offset += static_cast<std::uint64_t>(written);
  }
  return true;
}

bool Sync(int descriptor) { return ::fdatasync(descriptor) == 0; }

std::uint64_t FileSize(int descriptor) {
  struct stat status {};
  return ::fstat(descriptor, &status) == 0 ? static_cast<std::uint64_t>(status.st_size) : 0;
}

bool IsNumberType(char type) { return type == 'N' || type == 'F'; }

}  // namespace

// Reads the field descriptors of a header up to its 0x0D (or its end).
std::vector<DbfFieldLayout> FieldLayoutOf(std::string_view header) {
  std::vector<DbfFieldLayout> fields;
  int offset = 1;  // byte 0 of a record is the deletion mark
  for (std::size_t at = kFileHeaderSize; at + kDescriptorSize <= header.size() && header[at] != kHeaderEnd;
       at += kDescriptorSize) {
    const std::string_view descriptor = header.substr(at, kDescriptorSize);
    DbfFieldLayout field;
    const std::string_view name = descriptor.substr(0, kFieldNameLength);
    field.name = std::string(name.substr(0, std::min(name.find('\0'), name.size())));
    field.type = descriptor[kFieldTypeAt];
    field.offset = offset;
    field.width = static_cast<unsigned char>(descriptor[kFieldWidthAt]);
    field.decimals = IsNumberType(field.type) ? static_cast<unsigned char>(descriptor[kFieldDecimalsAt]) : 0;
    offset += field.width;
    fields.push_back(std::move(field));
  }
  return fields;
}

namespace {

// Why the header cannot describe the file; empty when it does.
std::string HeaderDamage(const std::vector<DbfFieldLayout>& fields, std::uint32_t recordLength,
                         std::uint32_t recordCount, std::uint64_t headerLength,
                         std::uint64_t fileSize) {
  std::uint32_t fieldBytes = 1;  // the deletion mark
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (fields[i].width == 0) return "field " + std::to_string(i + 1) + " has a width of 0";
    fieldBytes += static_cast<std::uint32_t>(fields[i].width);
  }
  if (recordLength != fieldBytes)
    return "its header gives records of " + std::to_string(recordLength) +
           " bytes, its fields make " + std::to_string(fieldBytes);
  const std::uint64_t recordsPresent = (fileSize - headerLength) / recordLength;
  if (recordCount > recordsPresent)
    return "its header counts " + std::to_string(recordCount) + " records, the file holds " +
           std::to_string(recordsPresent);
  return {};
}

}  // namespace

DbfTable::~DbfTable() {
  if (descriptor >= 0) ::close(descriptor);
}

void MarkChanged(DBF& db) {
  static std::uint64_t lastRevision = 0;
  db.revision = ++lastRevision;
}

int OpenTable(DBF& db, const std::string& file, int access) {
  MarkChanged(db);
  auto table = std::make_unique<DbfTable>();
  int accessMode = kDbfAccessReadWrite;
  if (access == kDbfAccessReadWrite) table->descriptor = ::open(file.c_str(), O_RDWR | O_CLOEXEC);
  if (table->descriptor < 0) {
    accessMode = kDbfAccessReadOnly;
    table->descriptor = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  }
  if (table->descriptor < 0) return kDbfCannotOpen;
  const std::uint64_t fileSize = FileSize(table->descriptor);
  const std::string start = ReadAt(table->descriptor, 0, kFileHeaderSize);
  if (start.size() < kFileHeaderSize) return kDbfNotADatabase;
  const std::uint32_t headerLength = ReadLittleEndian(start, kHeaderLengthAt, 2);
  const std::uint32_t recordLength = ReadLittleEndian(start, kRecordLengthAt, 2);
  const std::uint32_t recordCount = ReadLittleEndian(start, kRecordCountAt, 4);
  if (headerLength < kFileHeaderSize + kDescriptorSize) return kDbfNotADatabase;
  if (headerLength > fileSize) {
    db.damage = "its header is longer than the file";
    return kDbfDamaged;
  }
  table->header = ReadAt(table->descriptor, 0, headerLength);
  if (table->header.size() != headerLength) return kDbfCannotOpen;
  table->fields = FieldLayoutOf(table->header);
  if (table->fields.empty()) return kDbfNotADatabase;
  db.damage = HeaderDamage(table->fields, recordLength, recordCount, headerLength, fileSize);
  if (!db.damage.empty()) return kDbfDamaged;

  table->path = file;
  table->recordCount = recordCount;
  table->record = std::string(recordLength, ' ');
  db.handle = std::move(table);
  db.access_mode = accessMode;
  db.field_count = static_cast<int>(db.handle->fields.size());
  db.record_count = recordCount;
  db.current_record = 0;
  if (db.record_count > 0) d_getrec(db, 1);
  return kDbfOk;
}

std::string NewTableHeader(const std::vector<DbfFieldSpec>& fields) {
  const std::size_t headerLength = kFileHeaderSize + kDescriptorSize * fields.size() + 1;
  std::uint32_t recordLength = 1;
  for (const DbfFieldSpec& field : fields) recordLength += static_cast<std::uint32_t>(field.width);
  std::string header(headerLength, '\0');
  header[0] = static_cast<char>(kDbaseIII);
  PutToday(header);
  PutLittleEndian(header, kHeaderLengthAt, 2, static_cast<std::uint32_t>(headerLength));
  PutLittleEndian(header, kRecordLengthAt, 2, recordLength);
  header[kLanguageDriverAt] = static_cast<char>(kWindowsAnsiDriver);
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const std::size_t at = kFileHeaderSize + kDescriptorSize * i;
    header.replace(at, fields[i].name.size(), fields[i].name);
    header[at + kFieldTypeAt] = fields[i].type;
    header[at + kFieldWidthAt] = static_cast<char>(fields[i].width);
    header[at + kFieldDecimalsAt] = static_cast<char>(fields[i].decimals);
  }
  header.back() = kHeaderEnd;
  return header;
}

std::string HeaderWithCount(const std::string& header, std::uint32_t recordCount) {
  std::string updated = header;
  PutToday(updated);
  PutLittleEndian(updated, kRecordCountAt, 4, recordCount);
  return updated;
}

std::string ReadRawRecord(const DbfTable& table, std::uint32_t index) {
  if (index >= table.recordCount) return {};
  std::string raw = ReadAt(table.descriptor, table.RecordOffset(index), table.RecordLength());
  return raw.size() == table.RecordLength() ? raw : std::string();
}

bool WriteRecordInPlace(const DbfTable& table, std::uint32_t index, std::string_view raw) {
  const std::uint64_t offset = table.RecordOffset(index);
  const std::string old = ReadRawRecord(table, index);
  if (old.empty()) return false;
  if (WriteAt(table.descriptor, raw, offset) && Sync(table.descriptor)) return true;
  WriteAt(table.descriptor, old, offset);
  Sync(table.descriptor);
  return false;
}

std::string FieldText(const DbfFieldLayout& field, std::string_view rawRecord) {
  if (rawRecord.size() < static_cast<std::size_t>(field.offset + field.width)) return {};
  std::string_view text = rawRecord.substr(field.offset, field.width);
  const std::size_t last = text.find_last_not_of(' ');
  text = last == std::string_view::npos ? std::string_view() : text.substr(0, last + 1);
  if (field.type != 'C') {
    const std::size_t first = text.find_first_not_of(' ');
    text = first == std::string_view::npos ? std::string_view() : text.substr(first);
  }
  return std::string(text);
}

bool PutFieldText(const DbfFieldLayout& field, std::string& rawRecord, std::string_view text) {
  if (text.size() > static_cast<std::size_t>(field.width)) return false;
  std::string padded(static_cast<std::size_t>(field.width), ' ');
  const std::size_t start = field.type == 'C' ? 0 : static_cast<std::size_t>(field.width) - text.size();
  padded.replace(start, text.size(), text);
  rawRecord.replace(static_cast<std::size_t>(field.offset), static_cast<std::size_t>(field.width), padded);
  return true;
}
