#include "documents/startup/IsomerListFile.h"

#include <cstdlib>
#include <string>

#include "documents/startup/FileNameTable.h"
#include "physics/Celement.h"
#include "platform/win/FileLines.h"
#include "platform/win/UserFileReading.h"
#include "transport/IsomerList.h"

namespace {

constexpr std::size_t kLineCapacity = 100;  // characters of a line that count

// The integer after the comma at or after position, 0 when there is no comma.
int ValueAfterComma(const std::string& line, std::size_t& position) {
  const std::size_t comma = line.find(',', position);
  if (comma == std::string::npos) {
    position = std::string::npos;
    return 0;
  }
  position = comma + 1;
  return static_cast<int>(std::strtol(line.c_str() + position, nullptr, 10));
}

}  // namespace

int ReadIsomerListFile(const std::filesystem::path& file) {
  StartupIsomerTable.clear();
  const std::string text = win::ReadUserFile(file).value_or(std::string());
  win::FileLines lines(text);
  std::string line;
  while (static_cast<int>(StartupIsomerTable.size()) < kIsomerTableCapacity && lines.Next(line)) {
    if (line.size() >= kLineCapacity) line.resize(kLineCapacity - 1);
    std::string name = line.substr(0, line.find(','));
    if (name.find_first_not_of(" \t\r") == std::string::npos) continue;
    Celement nuclide;
    nuclide.ParseName(name);
    if (nuclide.GetZ() < 1 || nuclide.GetN() < 0) continue;
    std::size_t position = 0;
    const int first = ValueAfterComma(line, position);
    const int second = position == std::string::npos ? 0 : ValueAfterComma(line, position);
    StartupIsomerTable.push_back({nuclide.GetCode(), first, second});
  }
  return static_cast<int>(StartupIsomerTable.size());
}

int ReadIsomerList() { return ReadIsomerListFile(InstallationFolderPath("bin/isomers.txt")); }
