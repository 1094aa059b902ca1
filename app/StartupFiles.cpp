#include "app/StartupFiles.h"

#include <fstream>

#include "documents/options/OptionsFile.h"
#include "documents/setup/FileVersion.h"
#include "documents/setup/OldFormatFile.h"
#include "documents/setup/SetupFile.h"
#include "documents/setup/SetupFileText.h"
#include "documents/startup/FileNameTable.h"
#include "physics/SoundFiles.h"
#include "platform/win/MessageBox.h"
#include "transport/CalcListOperations.h"

namespace {

void ShowError(const std::string& text, const std::string& caption) {
  win::MessageBox(nullptr, text, caption, win::MB_OK | win::MB_ICONERROR);
}

constexpr std::string_view kVersionPrefix = "Version ";

}  // namespace

std::filesystem::path ResolveInFolder(const std::string& name, const std::string& folder) {
  const std::filesystem::path path(name);
  if (path.is_absolute() || name.find(':') != std::string::npos) return path;
  return std::filesystem::path(folder) / path;
}

bool ReadSetupFileForStart(const std::filesystem::path& path, int mode) {
  std::optional<SetupFileReader> in = SetupFileReader::Open(path);
  if (!in) {
    ShowError("Can't open file!", path.string());
    return false;
  }
  std::string line;
  bool read = false;
  if (in->ReadLine(line) && line.compare(0, kVersionPrefix.size(), kVersionPrefix) == 0) {
    const FileVersion version = FileVersion::Parse(line.substr(kVersionPrefix.size()));
    ClearAllCalculations();
    if (version.Major() >= 6) {
      read = ReadSetupFile(*in, mode, version.Pack(), true) > 0;
    } else if (version.Major() >= 4) {
      read = ReadOldFormatFile(*in, mode, version.Major()) > 0;
    } else {
      ShowError("ORSO++ doesn't support old\nORSO version files!\nSorry.. Try to use the ORSO \"classic\" code",
                path.string());
      return false;
    }
  }
  if (!read) {
    ShowError(path.string(), "This is not ORSO's file!");
    PlaySoundFile("blin.wav", win::SND_ASYNC);
  }
  return read;
}

bool ReadOptionsFileForStart(const std::filesystem::path& path) {
  if (!std::ifstream(path).is_open()) {
    if (!StartFlags.programIniMissing) ShowError(path.string(), "Can't open file!");
    return false;
  }
  ReadOptionsFile(path.string());
  return true;
}
