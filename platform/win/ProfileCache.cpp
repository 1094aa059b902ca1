#include "platform/win/ProfileCache.h"

#include <sys/stat.h>

#include <array>
#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "platform/win/UserFileReading.h"

namespace win {
namespace {

// What the file system says of a file: a change of any field is a change of the file.
struct FileStamp {
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  timespec modified{};
  timespec changed{};

  bool operator==(const FileStamp& other) const {
    return device == other.device && inode == other.inode && size == other.size &&
           modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec &&
           changed.tv_sec == other.changed.tv_sec && changed.tv_nsec == other.changed.tv_nsec;
  }
};

std::optional<FileStamp> StampOf(const std::filesystem::path& file) {
  struct stat status {};
  if (::stat(file.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
  return FileStamp{status.st_dev, status.st_ino, status.st_size, status.st_mtim, status.st_ctim};
}

// A file changed this recently may change again within the same tick of the file times.
bool IsRecent(const FileStamp& stamp) {
  constexpr std::int64_t kRecentSeconds = 2;
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  const std::int64_t nowSeconds = std::chrono::duration_cast<std::chrono::seconds>(now).count();
  return nowSeconds - std::max(stamp.modified.tv_sec, stamp.changed.tv_sec) < kRecentSeconds;
}

std::optional<std::string> TextOf(const std::filesystem::path& file) { return ReadUserFile(file); }

struct KeptProfile {
  std::filesystem::path file;
  FileStamp stamp;
  std::string text;  // the bytes parsed, for the comparison of recent files
  std::unique_ptr<Profile> profile;
};

// The last few files read, the oldest replaced first.
constexpr std::size_t kKeptFiles = 8;
std::array<KeptProfile, kKeptFiles> kept;
std::size_t nextReplaced = 0;

// The parse of a file whose status could not be read: made anew on every call.
std::unique_ptr<Profile> unkept;

}  // namespace

const Profile& ProfileAsItStands(const std::filesystem::path& file) {
  const std::optional<FileStamp> stamp = StampOf(file);
  KeptProfile* entry = nullptr;
  for (KeptProfile& candidate : kept)
    if (candidate.profile && candidate.file == file) entry = &candidate;
  if (stamp && entry && entry->stamp == *stamp) {
    if (!IsRecent(*stamp)) return *entry->profile;
    if (const std::optional<std::string> text = TextOf(file); text && *text == entry->text)
      return *entry->profile;
  }
  std::optional<std::string> text;
  if (stamp) text = TextOf(file);
  if (!text) {
    if (entry) *entry = {};
    unkept = std::make_unique<Profile>(file);
    return *unkept;
  }
  if (!entry) {
    entry = &kept[nextReplaced];
    nextReplaced = (nextReplaced + 1) % kKeptFiles;
  }
  *entry = {file, *stamp, IsRecent(*stamp) ? std::move(*text) : std::string(),
            std::make_unique<Profile>(file)};
  return *entry->profile;
}

void ForgetKeptProfiles() {
  for (KeptProfile& entry : kept) entry = {};
  unkept.reset();
}

}  // namespace win
