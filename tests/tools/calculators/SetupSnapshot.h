#pragma once
// The whole set-up written as a document, to compare the line before and after a tool that
// changes it while it computes.

#include <fstream>
#include <sstream>
#include <string>

#include "documents/setup/SetupFile.h"
#include "documents/setup/SetupIo.h"
#include "tests/support/TemporaryFolder.h"

inline std::string SetupSnapshot() {
  static TemporaryFolder folder;
  const auto path = folder.Path() / "snapshot.zad";
  if (WriteSetupFile(path, kSetupModeDocument) != 1) return "(not written)";
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}
