#include "platform/win/UserFileReading.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace win {
namespace {

// The byte order marks of UTF-16 text, little and big endian.
constexpr std::string_view kUtf16LittleEndianMark = "\xFF\xFE";
constexpr std::string_view kUtf16BigEndianMark = "\xFE\xFF";

std::string TooLargeText(std::uintmax_t largestBytes) {
  return "It is larger than the " + std::to_string(largestBytes) +
         " bytes such a file can hold: it is not read.";
}

// A descriptor that closes itself.
class UserFileDescriptor {
 public:
  // Without waiting: opening a pipe with no writer, or a device, returns at once.
  explicit UserFileDescriptor(const std::filesystem::path& file)
      : descriptor_(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)) {}
  ~UserFileDescriptor() {
    if (descriptor_ >= 0) ::close(descriptor_);
  }
  UserFileDescriptor(const UserFileDescriptor&) = delete;
  UserFileDescriptor& operator=(const UserFileDescriptor&) = delete;

  int Descriptor() const { return descriptor_; }
  // Gives the descriptor away (to a FILE that closes it).
  int Release() { return std::exchange(descriptor_, -1); }
  // Whether it is open on a plain file; *refusal says why not.
  bool IsPlainFile(std::string& refusal, off_t& size) const {
    if (descriptor_ < 0) {
      refusal = std::strerror(errno);
      return false;
    }
    struct stat status {};
    if (::fstat(descriptor_, &status) != 0) {
      refusal = std::strerror(errno);
      return false;
    }
    if (!S_ISREG(status.st_mode)) {
      refusal = kNotAPlainFileReason;
      return false;
    }
    size = status.st_size;
    return true;
  }

 private:
  int descriptor_;
};

// The length of the run of byte order marks that begins the text [bytes]: taken off at once, so
// that a file of nothing but marks is read in the time of its size.
std::size_t ByteOrderMarksAtStart(std::string_view text) {
  std::size_t marks = 0;
  while (text.substr(marks).starts_with(kByteOrderMark)) marks += kByteOrderMark.size();
  return marks;
}

// Moves the file past the byte order marks at its start; at its start otherwise.
bool PassByteOrderMark(std::FILE* file) {
  for (long start = 0;; start += static_cast<long>(kByteOrderMark.size())) {
    char mark[kByteOrderMark.size()];
    const std::size_t read = std::fread(mark, 1, sizeof mark, file);
    if (read != sizeof mark || std::string_view(mark, read) != kByteOrderMark)
      return std::fseek(file, start, SEEK_SET) == 0;
  }
}

bool IsUtf16(std::string_view bytes) {
  return bytes.starts_with(kUtf16LittleEndianMark) || bytes.starts_with(kUtf16BigEndianMark);
}

void AppendUtf8(std::string& text, char32_t character) {
  const auto byte = [&text](unsigned value) { text.push_back(static_cast<char>(value)); };
  if (character < 0x80) {
    byte(character);
  } else if (character < 0x800) {
    byte(0xC0 | (character >> 6));
    byte(0x80 | (character & 0x3F));
  } else if (character < 0x10000) {
    byte(0xE0 | (character >> 12));
    byte(0x80 | ((character >> 6) & 0x3F));
    byte(0x80 | (character & 0x3F));
  } else {
    byte(0xF0 | (character >> 18));
    byte(0x80 | ((character >> 12) & 0x3F));
    byte(0x80 | ((character >> 6) & 0x3F));
    byte(0x80 | (character & 0x3F));
  }
}

// The UTF-8 text of UTF-16 bytes after their mark; nothing, with the reason in *refusal, when a
// byte or a surrogate half forms no character.
std::optional<std::string> Utf16AsUtf8(std::string_view bytes, std::string& refusal) {
  const bool bigEndian = bytes.starts_with(kUtf16BigEndianMark);
  const auto unitAt = [&](std::size_t at) -> char32_t {
    const auto first = static_cast<unsigned char>(bytes[at]), second = static_cast<unsigned char>(bytes[at + 1]);
    return bigEndian ? (first << 8) | second : (second << 8) | first;
  };
  const auto broken = [&](std::size_t at) -> std::optional<std::string> {
    refusal = "It is UTF-16 text (the \"Unicode\" text of Windows tools), but its bytes from byte " +
              std::to_string(at + 1) + " on form no character: it is not read.";
    return std::nullopt;
  };
  std::string text;
  text.reserve(bytes.size());
  for (std::size_t at = kUtf16LittleEndianMark.size(); at < bytes.size();) {
    if (at + 2 > bytes.size()) return broken(at);
    const char32_t unit = unitAt(at);
    if (unit >= 0xDC00 && unit <= 0xDFFF) return broken(at);
    if (unit < 0xD800 || unit > 0xDBFF) {
      AppendUtf8(text, unit);
      at += 2;
      continue;
    }
    if (at + 4 > bytes.size()) return broken(at);
    const char32_t low = unitAt(at + 2);
    if (low < 0xDC00 || low > 0xDFFF) return broken(at);
    AppendUtf8(text, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
    at += 4;
  }
  return text;
}

// A file whose text was made anew (UTF-16 read as UTF-8), to be read line by line.
UserTextFile TextInTemporaryFile(const std::string& text) {
  UserTextFile file(std::tmpfile());
  if (!file || std::fwrite(text.data(), 1, text.size(), file.get()) != text.size() || std::fflush(file.get()) != 0 ||
      std::fseek(file.get(), 0, SEEK_SET) != 0)
    return nullptr;
  return file;
}

}  // namespace

std::optional<std::string> ReadUserFile(const std::filesystem::path& file, std::uintmax_t largestBytes,
                                        std::string* refusal) {
  std::string reason;
  const auto refuse = [&](std::string why) -> std::optional<std::string> {
    if (refusal) *refusal = std::move(why);
    return std::nullopt;
  };
  const UserFileDescriptor opened(file);
  off_t size = 0;
  if (!opened.IsPlainFile(reason, size)) return refuse(reason);
  if (static_cast<std::uintmax_t>(size) > largestBytes) return refuse(TooLargeText(largestBytes));
  // The size is a first guess: a file that grows while it is read is read on, up to the limit.
  std::string text;
  text.reserve(static_cast<std::size_t>(size));
  char buffer[1 << 16];
  for (;;) {
    const ssize_t got = ::read(opened.Descriptor(), buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return refuse(std::strerror(errno));
    if (got == 0) break;
    text.append(buffer, static_cast<std::size_t>(got));
    if (text.size() > largestBytes) return refuse(TooLargeText(largestBytes));
  }
  if (IsUtf16(text)) {
    std::optional<std::string> decoded = Utf16AsUtf8(text, reason);
    if (!decoded) return refuse(reason);
    text = std::move(*decoded);
  }
  if (refusal) refusal->clear();
  text.erase(0, ByteOrderMarksAtStart(text));
  return text;
}

UserTextFile OpenUserTextFile(const std::filesystem::path& file) {
  UserFileDescriptor opened(file);
  std::string refusal;
  off_t size = 0;
  if (!opened.IsPlainFile(refusal, size)) return nullptr;
  const int descriptor = opened.Descriptor();
  char start[2];
  if (::pread(descriptor, start, sizeof start, 0) == sizeof start && IsUtf16(std::string_view(start, sizeof start))) {
    const std::optional<std::string> text = ReadUserFile(file);
    return text ? TextInTemporaryFile(*text) : nullptr;
  }
  // Opened without waiting; read with waiting, as a plain file always is.
  ::fcntl(descriptor, F_SETFL, ::fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
  UserTextFile text(::fdopen(descriptor, "r"));
  if (!text) return nullptr;
  opened.Release();
  if (!PassByteOrderMark(text.get())) return nullptr;
  return text;
}

bool RewindUserTextFile(std::FILE* file) {
  return std::fseek(file, 0, SEEK_SET) == 0 && PassByteOrderMark(file);
}

bool IsReadablePlainFile(const std::filesystem::path& file) {
  std::string refusal;
  off_t size = 0;
  return UserFileDescriptor(file).IsPlainFile(refusal, size);
}

std::optional<std::string> NotAPlainFileRefusal(const std::filesystem::path& file) {
  std::error_code error;
  const std::filesystem::file_type type = std::filesystem::status(file, error).type();
  if (type == std::filesystem::file_type::regular || type == std::filesystem::file_type::not_found ||
      type == std::filesystem::file_type::none)
    return std::nullopt;
  return std::string(kNotAPlainFileReason);
}

}  // namespace win
