#pragma once
// The entries of the program's file-name table that the physics core reads or writes. The
// application shell owns the whole table and keeps these entries in step through the setters.

#include <string>

// The last folder used (the folder file dialogs open next).
const std::string& LastFolderUsed();
void SetLastFolderUsed(const std::string& folder);

// The user work folder (entry 12 of the table), under which the program keeps the user's
// files, such as the "CrossSections" folder of cross-section lists.
const std::string& UserWorkFolder();
void SetUserWorkFolder(const std::string& folder);

// The default option file (entry 45 of the table): a name relative to the options folder of
// the work folder, or an absolute path; the preferences and the program INI file change it.
inline constexpr const char* kDefaultOptionsFileName = "FragSepDefault.lopt";
const std::string& DefaultOptionsFileName();
void SetDefaultOptionsFileName(const std::string& name);

// The initial-set file of the evaporation calculator ("no file" in a fresh start): the nuclei
// and excitations an abrasion-ablation run of run mode 3 starts from. A relative name lies in
// the "CrossSections" folder.
const std::string& EvaporationInitialSetFile();
void SetEvaporationInitialSetFile(const std::string& name);

// Empties the entries (tests): the default option file back to its first name, the initial-set
// file "no file".
void ResetFileNameEntries();
