#include "documents/startup/StartKind.h"

#include <algorithm>
#include <cctype>

#include "documents/startup/StartFileKinds.h"

StartKind StartKindFromArgument(const std::string& argument) {
  if (argument.empty()) return StartKind::Default;
  // The text after the last "." of the file name; a "." in a folder name does not count.
  const std::size_t nameStart = argument.find_last_of('/') + 1;  // 0 without a folder
  const std::size_t dot = argument.find_last_of('.');
  if (dot == std::string::npos || dot < nameStart) return StartKind::OtherFile;
  std::string extension = argument.substr(dot + 1);
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (const StartFileKind& kind : StartFileKinds())
    if (extension == kind.extension) return kind.kind;
  return StartKind::OtherFile;
}
