#include "platform/win/FileReplacement.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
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

FileReplacement ReplaceFileContents(const fs::path& file, std::string_view text) {
  const fs::path target = WriteTarget(file);
  struct stat old {};
  const bool exists = ::stat(target.c_str(), &old) == 0;
  if (exists && ::access(target.c_str(), W_OK) != 0) return Failed(file, FileReplacement::kProtected);
  if (exists && (S_ISCHR(old.st_mode) || S_ISFIFO(old.st_mode))) return WriteInPlace(file, target, text);

  const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
  const fs::path temporary =
      folder / ("." + target.filename().string() + ".tmp" + std::to_string(::getpid()));
  const int descriptor =
      ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0666);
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

bool WriteFileAtomically(const fs::path& file, std::string_view text) {
  return ReplaceFileContents(file, text) == FileReplacement::kReplaced;
}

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
