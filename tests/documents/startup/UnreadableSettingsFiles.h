#pragma once
// Settings files that the program does not read, made at a file's place: a folder of the file's
// name, a file over the size limit of a settings file and one over its line limit, each with the
// reason the reader gives.

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/win/Profile.h"
#include "platform/win/UserFileReading.h"
#include "tests/support/ParamCases.h"

struct UnreadableSettingsCase {
  const char* name;
  void (*make)(const std::filesystem::path& file);
  std::string reason;  // why it is not read, as the reader says
};
PRINT_CASE_AS_NAME(UnreadableSettingsCase)

inline void MakeSettingsFolder(const std::filesystem::path& file) {
  std::filesystem::remove(file);
  std::filesystem::create_directories(file);
}

inline void MakeOversizedSettingsFile(const std::filesystem::path& file) {
  std::ofstream(file, std::ios::binary) << "[Display]\nsound=0\n;" << std::string(win::kLargestSettingsFile, 'x')
                                        << "\n";
}

inline void MakeSettingsFileOfTooManyLines(const std::filesystem::path& file) {
  std::ofstream(file, std::ios::binary) << "[Display]\nsound=0\n" << std::string(win::kMostSettingsFileLines, '\n');
}

inline const UnreadableSettingsCase kUnreadableSettingsCases[] = {
    {"Folder", MakeSettingsFolder, win::kNotAPlainFileReason},
    {"OverTheSizeLimit", MakeOversizedSettingsFile,
     "It is larger than the " + std::to_string(win::kLargestSettingsFile) +
         " bytes such a file can hold: it is not read."},
    {"OverTheLineLimit", MakeSettingsFileOfTooManyLines,
     "It holds more than the " + std::to_string(win::kMostSettingsFileLines) +
         " lines such a file can hold: it is not read."},
};

// The file's size, 0 for what is no plain file: a file not written over keeps it.
inline std::uintmax_t SizeOfSettingsFile(const std::filesystem::path& file) {
  return std::filesystem::is_regular_file(file) ? std::filesystem::file_size(file) : 0;
}
