#include "documents/setup/FileVersion.h"

#include <cctype>
#include <string_view>

#include "documents/setup/SetupValues.h"

namespace {

constexpr std::string_view kVersionWord = "Version";
constexpr int kFirstOldFormatMajor = 4;
constexpr int kFirstCurrentMajor = 6;

// The integer at the start of text when it lies in 0..largest, else -1.
int PartOf(const char* text, int largest) {
  const long part = ReadLeadingInt(text);
  return part >= 0 && part <= largest ? static_cast<int>(part) : -1;
}

}  // namespace

FileVersion FileVersion::Parse(const std::string& text) {
  const FileVersion none(-1, 0, 0);
  FileVersion version;
  version.major_ = PartOf(text.c_str(), kLargestMajor);
  if (version.major_ < 0) return none;
  const std::size_t firstDot = text.find('.');
  if (firstDot == std::string::npos) return version;
  version.minor_ = PartOf(text.c_str() + firstDot + 1, kLargestMinor);
  if (version.minor_ < 0) return none;
  const std::size_t secondDot = text.find('.', firstDot + 1);
  if (secondDot == std::string::npos) return version;
  version.build_ = PartOf(text.c_str() + secondDot + 1, kLargestBuild);
  return version.build_ < 0 ? none : version;
}

FileVersion FileVersion::Unpack(int packed) {
  return FileVersion(packed / 100000, (packed % 100000) / 1000, packed % 1000);
}

std::string FileVersion::Text() const {
  return std::to_string(major_) + "." + std::to_string(minor_) + "." + std::to_string(build_);
}

std::optional<FileVersion> VersionOfLine(const std::string& line) {
  if (line.compare(0, kVersionWord.size(), kVersionWord) != 0) return std::nullopt;
  // The word and the version stand apart by blanks or tabs (an editor's tab for the blank).
  const std::size_t number = line.find_first_not_of(" \t", kVersionWord.size());
  if (number == kVersionWord.size() || number == std::string::npos ||
      !std::isdigit(static_cast<unsigned char>(line[number])))
    return std::nullopt;
  const FileVersion version = FileVersion::Parse(line.substr(number));
  if (version.Major() < 0) return std::nullopt;
  return version;
}

std::string VersionLineRule() {
  return "The first line of an ORSO++ document or configuration must hold \"Version\" and the version of the "
         "program that wrote it, as in \"" +
         std::string(kSetupVersionLine) + "\".";
}

SetupVersionUse UseOfVersion(const FileVersion& version) {
  if (version.Major() < kFirstOldFormatMajor) return SetupVersionUse::kTooOld;
  if (version.Major() < kFirstCurrentMajor) return SetupVersionUse::kOldFormat;
  if (version.Major() <= FileVersion::Unpack(kSetupVersionPacked).Major())
    return SetupVersionUse::kCurrent;
  return SetupVersionUse::kNewer;
}

std::string VersionRefusalText(const std::optional<FileVersion>& version) {
  if (!version) return "This is not Orso's file!\n\n" + VersionLineRule();
  switch (UseOfVersion(*version)) {
    case SetupVersionUse::kTooOld:
      return "ORSO++ doesn't support old\nORSO version (2&&3) files!\nSorry.. Try to use the ORSO "
             "\"classic\" code";
    case SetupVersionUse::kOldFormat:
      return "ORSO++ cannot take settings\nfrom old versions of the code!\nSorry.. ";
    case SetupVersionUse::kNewer:
      return "This file was written by a later version of ORSO++ (" + version->Text() +
             ")\nand cannot be read by this one.";
    case SetupVersionUse::kCurrent:
      break;
  }
  return {};
}
