#pragma once
// Reading and comparing set-up files in tests: the version line first, as the document commands
// read it, and the file's text without the lines that change with the moment of writing.

#include <algorithm>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "documents/setup/FileVersion.h"
#include "documents/setup/SetupFile.h"
#include "documents/setup/SetupIo.h"
#include "documents/setup/SetupLine.h"
#include "platform/win/ScriptedMessageBox.h"

// Reads the version line ("Version 10.0.10"), then the set-up in the mode; kSetupNotReadable
// when the line is no version line of a file the set-up reader reads.
inline int ReadSetupFromVersionLine(SetupFileReader& in, int mode) {
  std::string versionLine;
  in.ReadLine(versionLine);
  const std::optional<FileVersion> version = VersionOfLine(versionLine);
  if (!version || UseOfVersion(*version) != SetupVersionUse::kCurrent) return kSetupNotReadable;
  return ReadSetupFile(in, mode, version->Pack(), false);
}

// What ReadSetupFromVersionLine gives for a (damaged) file text: 1, or kSetupNotReadable when
// its first line is no longer the version line of a file the reader reads.
inline int ReadResultOfText(const std::string& text) {
  const std::optional<FileVersion> version = VersionOfLine(text.substr(0, text.find('\n')));
  return version && UseOfVersion(*version) == SetupVersionUse::kCurrent ? 1 : kSetupNotReadable;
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

// The messages shown, each without its list of the settings the file does not give: a test's
// document of a few lines, which tests one of them, leaves out most of the others. A message that
// told nothing else is left out.
inline std::vector<win::MessageRequest> MessagesBesideSettingsNotGiven(const win::ScriptedMessageBox& box) {
  std::vector<win::MessageRequest> told;
  for (win::MessageRequest message : box.Messages()) {
    message.text.erase(std::min(message.text.find(kSettingsNotGivenHeading), message.text.size()));
    while (!message.text.empty() && message.text.back() == '\n') message.text.pop_back();
    if (!message.text.empty()) told.push_back(std::move(message));
  }
  return told;
}
