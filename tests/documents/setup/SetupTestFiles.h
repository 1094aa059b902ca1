#pragma once
// Reading and comparing set-up files in tests: the version line first, as the document commands
// read it, and the file's text without the lines that change with the moment of writing.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>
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

// A set-up file's text without the lines whose key holds one of the markers (e.g. "Date" and
// "Time": they tell when it was written).
inline std::string SetupFileTextWithout(const std::filesystem::path& path,
                                        std::initializer_list<std::string_view> keyMarkers) {
  std::ifstream in(path);
  if (!in) return "(no file)";
  std::ostringstream kept;
  for (std::string line; std::getline(in, line);) {
    const std::string_view key = std::string_view(line).substr(0, line.find('='));
    if (std::none_of(keyMarkers.begin(), keyMarkers.end(),
                     [&](std::string_view marker) { return key.find(marker) != key.npos; }))
      kept << line << '\n';
  }
  return kept.str();
}

// The set-up as the program writes it in the mode (into `path`), without the lines whose key holds
// one of the markers.
inline std::string WrittenSetupText(const std::filesystem::path& path, int mode,
                                    std::initializer_list<std::string_view> keyMarkers) {
  if (WriteSetupFile(path, mode) < 0) return "(not written)";
  return SetupFileTextWithout(path, keyMarkers);
}

// The lines of `after` that differ from those of `before` at the same place, each with the one it
// replaced.
inline std::vector<std::string> ChangedLines(const std::string& before, const std::string& after) {
  std::istringstream a(before), b(after);
  std::vector<std::string> changed;
  while (true) {
    std::string was, is;
    const bool inBefore = static_cast<bool>(std::getline(a, was));
    const bool inAfter = static_cast<bool>(std::getline(b, is));
    if (!inBefore && !inAfter) return changed;
    if (was != is) changed.push_back(was + "  ->  " + is);
  }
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
