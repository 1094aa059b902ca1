#include "documents/setup/FileVersion.h"

#include "documents/setup/SetupValues.h"

FileVersion FileVersion::Parse(const std::string& text) {
  FileVersion version;
  version.major_ = static_cast<int>(ReadLeadingInt(text.c_str()));
  const std::size_t firstDot = text.find('.');
  if (firstDot == std::string::npos) return version;
  version.minor_ = static_cast<int>(ReadLeadingInt(text.c_str() + firstDot + 1));
  const std::size_t secondDot = text.find('.', firstDot + 1);
  if (secondDot == std::string::npos) return version;
  version.build_ = static_cast<int>(ReadLeadingInt(text.c_str() + secondDot + 1));
  return version;
}

FileVersion FileVersion::Unpack(int packed) {
  return FileVersion(packed / 100000, (packed % 100000) / 1000, packed % 1000);
}

std::string FileVersion::Text() const {
  return std::to_string(major_) + "." + std::to_string(minor_) + "." + std::to_string(build_);
}
