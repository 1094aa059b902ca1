/*
 * Stages a model spectrum and puts it in place once complete. Open prepares either a text stream
 * in memory or a temporary file whose handle the spectrum object takes over, so binary writers use
 * their usual handle. Commit comes last; without it the destructor removes a temporary file still
 * pending.
 */
#include "tools/utilities/peaksearch/ModelOutput.h"

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/win/WriteFailure.h"

ModelOutput::~ModelOutput() {
  if (!temporary_.empty()) {
    output_.CloseFile();
    ::unlink(temporary_.c_str());
  }
}

bool ModelOutput::Open() {
  if (output_.IsText()) {
    text_ = std::make_unique<MemoryTextFile>();
    return text_->get() != nullptr;
  }
  std::string pattern = output_.GetFileNameString() + ".XXXXXX";
  const int handle = ::mkstemp(pattern.data());
  if (handle < 0) {
    win::NoteWriteFailure(output_.GetFileNameString(), errno);
    return false;
  }
  temporary_ = pattern;
  // mkstemp creates the file for its owner only; the model gets the usual permissions.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  ::fchmod(handle, 0666 & ~mask);
  output_.CloseFile();
  output_.SetHandle(handle);
  return true;
}

bool ModelOutput::Commit() {
  if (text_) return text_->Commit(output_.GetFileNameString());
  if (temporary_.empty()) return false;
  const int handle = output_.GetHandle();
  // Syncing before the rename keeps the final name from pointing at data not yet on disk.
  const bool synced = handle >= 0 && ::fsync(handle) == 0;
  if (!synced) win::NoteWriteFailure(output_.GetFileNameString(), errno);
  output_.CloseFile();
  const bool renamed = synced && std::rename(temporary_.c_str(), output_.GetFileName()) == 0;
  if (synced && !renamed) win::NoteWriteFailure(output_.GetFileNameString(), errno);
  if (!renamed) ::unlink(temporary_.c_str());
  // An empty name tells the destructor that nothing is left to remove.
  temporary_.clear();
  return renamed;
}
