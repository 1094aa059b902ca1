#pragma once
// The version of a set-up document or configuration: major, minor, build, packed into one
// integer as major * 100000 + minor * 1000 + build ("10.0.10" is 1000010), so that packed
// values compare like versions.

#include <string>

class FileVersion {
 public:
  FileVersion() = default;
  FileVersion(int major, int minor, int build) : major_(major), minor_(minor), build_(build) {}

  // "10.0.10" and the like: the integer at the start, then the integer after the first ".",
  // then the one after the next "."; missing parts are 0.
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
