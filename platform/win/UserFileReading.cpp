#include "platform/win/UserFileReading.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace win {
namespace {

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

// Moves the file past a byte order mark at its start; at its start otherwise.
bool PassByteOrderMark(std::FILE* file) {
  char start[kByteOrderMark.size()];
  const std::size_t read = std::fread(start, 1, sizeof start, file);
  if (read == sizeof start && std::string_view(start, read) == kByteOrderMark) return true;
  return std::fseek(file, 0, SEEK_SET) == 0;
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
  if (refusal) refusal->clear();
  if (text.starts_with(kByteOrderMark)) text.erase(0, kByteOrderMark.size());
  return text;
}

UserTextFile OpenUserTextFile(const std::filesystem::path& file) {
  UserFileDescriptor opened(file);
  std::string refusal;
  off_t size = 0;
  if (!opened.IsPlainFile(refusal, size)) return nullptr;
  // Opened without waiting; read with waiting, as a plain file always is.
  const int descriptor = opened.Descriptor();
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
