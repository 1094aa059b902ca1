#include "platform/win/FileReplacement.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <string>

#include "platform/win/WriteFailure.h"

namespace win {
namespace {

namespace fs = std::filesystem;

// Links deeper than this are taken for a loop.
constexpr int kMaximumLinkDepth = 40;

// The file a write goes to: the end of a chain of symbolic links (which need not exist yet),
// else the file itself.
fs::path WriteTarget(const fs::path& file) {
  fs::path target = file;
  std::error_code error;
  for (int depth = 0; depth < kMaximumLinkDepth && fs::is_symlink(target, error); ++depth) {
    const fs::path link = fs::read_symlink(target, error);
    if (error) return target;
    target = link.is_absolute() ? link : target.parent_path() / link;
  }
  return target;
}

// Remembers errno for the file and gives the result.
FileReplacement Failed(const fs::path& file, FileReplacement result) {
  NoteWriteFailure(file, errno);
  return result;
}

bool WriteAll(int descriptor, std::string_view text) {
  while (!text.empty()) {
    const ssize_t written = ::write(descriptor, text.data(), text.size());
    if (written < 0 && errno == EINTR) continue;
    if (written == 0) errno = ENOSPC;  // nothing taken: the device is full
    if (written <= 0) return false;
    text.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// A character device (as /dev/null) or a pipe is not replaced by a file: the text is written
// into it, in place.
FileReplacement WriteInPlace(const fs::path& file, const fs::path& target, std::string_view text) {
  const int descriptor = ::open(target.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
  if (descriptor < 0) return Failed(file, FileReplacement::kWriteFailed);
  errno = 0;
  bool written = WriteAll(descriptor, text);
  int error = errno;
  if (::close(descriptor) != 0 && written) {
    written = false;
    error = errno;
  }
  if (written) return FileReplacement::kReplaced;
  NoteWriteFailure(file, error);
  return FileReplacement::kWriteFailed;
}

// The name of the temporary files of a file, without the process id that ends it.
std::string TemporaryPrefix(const fs::path& file) { return "." + file.filename().string() + ".tmp"; }

// Whether a process runs with the id (one of another user's included).
bool ProcessRuns(pid_t process) { return ::kill(process, 0) == 0 || errno != ESRCH; }

// Removes the temporary files of the file that no save is writing: those of processes that
// no longer run (a save ended by a crash or a kill), and this process's own, which it leaves
// only when it crashed before (under the same id) or when someone else put it there. A folder
// of that name stays.
void RemoveLeftTemporaries(const fs::path& folder, const std::string& prefix) {
  std::error_code error;
  for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
    const std::string name = entry->path().filename().string();
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
    const std::string digits = name.substr(prefix.size());
    constexpr std::size_t kMostProcessIdDigits = 9;
    if (digits.size() > kMostProcessIdDigits ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
      continue;
    const pid_t process = static_cast<pid_t>(std::stol(digits));
    if (process != ::getpid() && (process <= 0 || ProcessRuns(process))) continue;
    ::unlink(entry->path().c_str());
  }
}

// Makes the folder's entries (a rename) durable. Some file systems cannot sync a folder and
// say so with EINVAL: there is nothing more to do on them.
bool SyncFolder(const fs::path& folder) {
  const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor < 0) return false;
  const bool synced = ::fsync(descriptor) == 0 || errno == EINVAL;
  ::close(descriptor);
  return synced;
}

}  // namespace

FileReplacement ReplaceFileContents(const fs::path& file, std::string_view text, LinkAtName link) {
  const bool followed = link == LinkAtName::kFollowed;
  const fs::path target = followed ? WriteTarget(file) : file;
  struct stat old {};
  // Replacing the name itself, only a plain file there has protection and permissions to keep:
  // whatever else stands there (a link, a pipe) gives way to the new file.
  const bool exists = followed ? ::stat(target.c_str(), &old) == 0
                               : ::lstat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode);
  if (exists && ::access(target.c_str(), W_OK) != 0) return Failed(file, FileReplacement::kProtected);
  if (exists && (S_ISCHR(old.st_mode) || S_ISFIFO(old.st_mode))) return WriteInPlace(file, target, text);

  const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
  const std::string prefix = TemporaryPrefix(target);
  RemoveLeftTemporaries(folder, prefix);
  const fs::path temporary = folder / (prefix + std::to_string(::getpid()));
  const int descriptor =
      ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (descriptor < 0) return Failed(file, FileReplacement::kWriteFailed);
  if (exists) {
    // The owner can only be kept by a process allowed to give files away (the superuser).
    [[maybe_unused]] const int ownerKept = ::fchown(descriptor, old.st_uid, old.st_gid);
    ::fchmod(descriptor, old.st_mode & 07777);
  }
  errno = 0;
  bool written = WriteAll(descriptor, text) && ::fsync(descriptor) == 0;
  int error = errno;
  if (::close(descriptor) != 0 && written) {
    written = false;
    error = errno;
  }
  if (!written) {
    ::unlink(temporary.c_str());
    NoteWriteFailure(file, error);
    return FileReplacement::kWriteFailed;
  }
  if (::rename(temporary.c_str(), target.c_str()) != 0) {
    error = errno;
    ::unlink(temporary.c_str());
    NoteWriteFailure(file, error);
    return FileReplacement::kRenameFailed;
  }
  if (SyncFolder(folder)) return FileReplacement::kReplaced;
  return Failed(file, FileReplacement::kFolderNotSynced);
}

bool WriteFileAtomically(const fs::path& file, std::string_view text, LinkAtName link) {
  return ReplaceFileContents(file, text, link) == FileReplacement::kReplaced;
}

void LetWritesFailAtTheFileSizeLimit() { std::signal(SIGXFSZ, SIG_IGN); }

bool CanCreateFileAt(const fs::path& file) {
  if (::access(file.c_str(), F_OK) == 0) {
    if (::access(file.c_str(), W_OK) == 0) return true;
    NoteWriteFailure(file, errno);
    return false;
  }
  const fs::path probe = file.string() + ".probe";
  const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
  if (fd < 0) {
    NoteWriteFailure(file, errno);
    return false;
  }
  ::close(fd);
  ::unlink(probe.c_str());
  return true;
}

}  // namespace win
