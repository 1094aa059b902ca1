#pragma once
// Reading and comparing set-up files in tests: the version line first, as the document commands
// read it, and the file's text without the lines that change with the moment of writing.

#include <initializer_list>
#include <string>
#include <string_view>

#include "documents/setup/FileVersion.h"
#include "documents/setup/SetupFile.h"
#include "documents/setup/SetupLine.h"

// Reads the version line ("Version 10.0.10"), then the set-up in the mode.
inline int ReadSetupFromVersionLine(SetupFileReader& in, int mode) {
  std::string versionLine;
  in.ReadLine(versionLine);
  const std::string version = versionLine.size() > 8 ? versionLine.substr(8) : "";
  return ReadSetupFile(in, mode, FileVersion::Parse(version).Pack(), false);
}

// The text without every line that holds one of the markers (e.g. "  Date = ").
inline std::string WithoutLinesHolding(const std::string& text,
                                       std::initializer_list<std::string_view> markers) {
  std::string out;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string_view line(text.data() + start, end - start);
    bool keep = true;
    for (std::string_view marker : markers) keep = keep && line.find(marker) == line.npos;
    if (keep) out.append(line).append("\n");
    start = end + 1;
  }
  return out;
}
