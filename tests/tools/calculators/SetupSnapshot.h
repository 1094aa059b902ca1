#pragma once
// The whole set-up written as a document, to compare the line before and after a tool that
// changes it while it computes; the lines of the writing's date and time left out.

#include <fstream>
#include <string>

#include "documents/setup/SetupFile.h"
#include "documents/setup/SetupIo.h"
#include "tests/support/TemporaryFolder.h"

inline std::string SetupSnapshot() {
  static TemporaryFolder folder;
  const auto path = folder.Path() / "snapshot.zad";
  if (WriteSetupFile(path, kSetupModeDocument) != 1) return "(not written)";
  std::ifstream in(path);
  std::string text, line;
  while (std::getline(in, line)) {
    const auto word = line.find_first_not_of(' ');
    if (word != std::string::npos && (line.compare(word, 6, "Date =") == 0 || line.compare(word, 6, "Time =") == 0))
      continue;
    text += line + '\n';
  }
  return text;
}
