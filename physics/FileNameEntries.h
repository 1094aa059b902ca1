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

// The initial-set file of the evaporation calculator ("no file" in a fresh start): the nuclei
// and excitations an abrasion-ablation run of run mode 3 starts from. A relative name lies in
// the "CrossSections" folder.
const std::string& EvaporationInitialSetFile();
void SetEvaporationInitialSetFile(const std::string& name);

// Empties the entries (tests; the initial-set file becomes "no file").
void ResetFileNameEntries();
