#include "physics/FileNameEntries.h"

namespace {

struct FileNameEntries {
  std::string lastFolderUsed;
  std::string userWorkFolder;
  std::string defaultOptionsFile = kDefaultOptionsFileName;
  std::string evaporationInitialSet = "no file";
};

FileNameEntries& Entries() {
  static FileNameEntries entries;
  return entries;
}

}  // namespace

const std::string& LastFolderUsed() { return Entries().lastFolderUsed; }

void SetLastFolderUsed(const std::string& folder) { Entries().lastFolderUsed = folder; }

const std::string& UserWorkFolder() { return Entries().userWorkFolder; }

void SetUserWorkFolder(const std::string& folder) { Entries().userWorkFolder = folder; }

const std::string& EvaporationInitialSetFile() { return Entries().evaporationInitialSet; }

void SetEvaporationInitialSetFile(const std::string& name) {
  Entries().evaporationInitialSet = name;
}

void ResetFileNameEntries() { Entries() = {}; }

const std::string& DefaultOptionsFileName() { return Entries().defaultOptionsFile; }

void SetDefaultOptionsFileName(const std::string& name) { Entries().defaultOptionsFile = name; }
