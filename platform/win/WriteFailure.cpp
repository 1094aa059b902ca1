#include "platform/win/WriteFailure.h"

#include <cstring>
#include <string>
#include <string_view>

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

std::string UnreadableSettingsReason(std::string_view notRead) {
  constexpr std::string_view kNotRead = ": it is not read.";
  const std::string why = notRead.ends_with(kNotRead) ? std::string(notRead.substr(0, notRead.size() - kNotRead.size()))
                                                      : "It could not be read (" + std::string(notRead) + ")";
  return why + ": it is not written over, so that none of its keys is lost.";
}

}  // namespace win
