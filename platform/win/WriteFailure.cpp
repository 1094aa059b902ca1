#include "platform/win/WriteFailure.h"

#include <cstring>

namespace win {
namespace {

// The last failed write: the file as its writer named it and the system's reason.
struct LastFailure {
  std::filesystem::path file;
  std::string reason;
};

LastFailure& Last() {
  static LastFailure failure;
  return failure;
}

}  // namespace

std::string WriteFailureText(std::string_view message, const std::filesystem::path& file) {
  std::string text = message.empty() ? file.string() : std::string(message) + "\n" + file.string();
  LastFailure& last = Last();
  if (!last.reason.empty() && last.file == file) {
    text += "\n" + last.reason;
    last = LastFailure{};
  }
  return text;
}

void NoteWriteFailure(const std::filesystem::path& file, int error) {
  NoteWriteFailure(file, std::string(error != 0 ? std::strerror(error) : ""));
}

void NoteWriteFailure(const std::filesystem::path& file, std::string reason) { Last() = {file, std::move(reason)}; }

}  // namespace win
