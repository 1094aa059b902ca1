#pragma once
// A full disk for the length of a scope: no file of the process may grow past `bytes` (writes
// beyond it fail with EFBIG instead of raising SIGXFSZ). Writes at offsets past the limit fail
// too, even inside an existing file. The old limit and signal handling come back at the end.

#include <sys/resource.h>

#include <csignal>
#include <cstdint>

class FileSizeLimit {
 public:
  explicit FileSizeLimit(std::uint64_t bytes);
  ~FileSizeLimit();
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit saved_{};
  void (*savedHandler_)(int) = SIG_DFL;
};
