#pragma once
// The version of a set-up document or configuration: major, minor, build, packed into one
// integer as major * 100000 + minor * 1000 + build ("10.0.10" is 1000010), so that packed
// values compare like versions.

#include <optional>
#include <string>

class FileVersion {
 public:
  // The largest parts that pack into a comparable integer.
  static constexpr int kLargestMajor = 20000;
  static constexpr int kLargestMinor = 99;
  static constexpr int kLargestBuild = 999;

  FileVersion() = default;
  FileVersion(int major, int minor, int build) : major_(major), minor_(minor), build_(build) {}

  // "10.0.10" and the like: the integer at the start, then the integer after the first ".",
  // then the one after the next "."; missing parts are 0. A text whose parts do not pack (a
  // negative part, or one above the largest) gives major -1: no version.
  static FileVersion Parse(const std::string& text);
  static FileVersion Unpack(int packed);

  int Pack() const { return major_ * 100000 + minor_ * 1000 + build_; }
  // "major.minor.build".
  std::string Text() const;
  int PackNoBuild() const { return major_ * 100000 + minor_ * 1000; }

  int Major() const { return major_; }
  int Minor() const { return minor_; }
  int Build() const { return build_; }

 private:
  int major_ = 0;
  int minor_ = 0;
  int build_ = 0;
};

// The version this program writes.
inline constexpr const char* kSetupVersionLine = "Version 10.0.10";
inline constexpr int kSetupVersionPacked = 1000010;

// The version of a file's first line: "Version", blanks or tabs, the version. None when the line
// does not begin so or gives no version that packs.
std::optional<FileVersion> VersionOfLine(const std::string& line);

// What the first line of a set-up document or configuration must hold, as the refusal of a file
// without it says.
std::string VersionLineRule();

// How a file of a version is read: the versions 4 and 5 of the older program generation by
// the old-format converter, 6 to this program's own major by the set-up reader. Older files
// and those of a later program (whose sections may mean other things) are refused.
enum class SetupVersionUse { kTooOld, kOldFormat, kCurrent, kNewer };
SetupVersionUse UseOfVersion(const FileVersion& version);

// The message that refuses a file of this first-line version for a reader that takes only
// kCurrent files (none: the file has no version line).
std::string VersionRefusalText(const std::optional<FileVersion>& version);
