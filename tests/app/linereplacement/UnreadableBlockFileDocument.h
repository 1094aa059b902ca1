#pragma once
// A set-up document that stops on a message while its blocks are being read: the default line
// and a delay block whose rate region names a file that does not exist.

#include <filesystem>
#include <string>

#include "documents/setup/SetupFile.h"
#include "documents/setup/SetupIo.h"
#include "documents/startup/StartupStages.h"
#include "separator/BlockDelay.h"
#include "separator/BlockFactory.h"
#include "separator/BlockTypes.h"

// The text "File  open error!\nCheck path" is shown while the blocks are read.
inline constexpr const char* kUnreadableBlockFileMessage = "File  open error!\nCheck path";

// Writes the document into the folder and returns its path.
inline std::filesystem::path WriteDocumentWithUnreadableBlockFile(const std::filesystem::path& folder) {
  CreateGlobalObjects();
  auto* delay = static_cast<BLOCK_Delay*>(CreateBlock(kBlockDelay, nullptr, nullptr));
  const std::string missing = (folder / "missing.eff").string();
  delay->RateSet().Region(0).file.SetFileName(missing.c_str(), false);
  const std::filesystem::path path = folder / "delay.zad";
  WriteSetupFile(path, kSetupModeDocument);
  ReleaseGlobalObjects();
  return path;
}
