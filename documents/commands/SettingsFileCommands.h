#pragma once
// The Configuration and Options commands of the File menu and the file choices of the wedge
// editors. Names of files in the configuration or options folder are kept relative to it,
// others as full paths. A load or save that fails leaves the names as they were.

#include "documents/commands/DocumentCommandHost.h"

inline constexpr const char* kLoadConfigurationFilter =
    "ORSO++ Configurations (*.lcn)|*.lcn|ORSO Configurations (*.lcf)|*.lcf|All files (*.*)|*.*";
inline constexpr const char* kSaveConfigurationFilter = "ORSO++ Configurations (*.lcn)|*.lcn";
inline constexpr const char* kLoadOptionsFilter =
    "ORSO++ Options (*.lopt)|*.lopt|ORSO Options (*.opt)|*.opt|All files (*.*)|*.*";
inline constexpr const char* kSaveOptionsFilter = "ORSO++ Options (*.lopt)|*.lopt";
inline constexpr const char* kCurvedProfileFilter =
    "Degrader profiles (*.degra)|*.degra|Custom shape degrader (*.custom)|*.custom";
inline constexpr const char* kCustomProfileFilter =
    "Custom shape degrader (*.custom)|*.custom|Degrader profiles (*.degra)|*.degra";
inline constexpr const char* kCreatedOptionsFileName = "default.lopt";

// Configuration > Load: the save-changes question, then the default configuration (start-up)
// or the one chosen. True when a configuration was loaded.
bool CmLoadConfiguration(DocumentCommandHost& host);
// Reads DocumentState.configurationName by its version line.
bool LoadConfigurationFile(DocumentCommandHost& host);
// Configuration > Save: the comments dialog, then the choice of file. True when written.
bool CmSaveConfiguration(DocumentCommandHost& host);
void CmViewConfiguration(DocumentCommandHost& host);

// Options > Load (and the start-up load of the default option file, which creates
// "default.lopt" in the options folder when the default file is missing). True when read.
bool LoadOptionsFile(DocumentCommandHost& host);
bool CmSaveOptions(DocumentCommandHost& host);
void CmViewOptions(DocumentCommandHost& host);

// The wedge editors' file choices: the chosen path goes into the file-name table's profile
// entry and its chosen flag is set; Cancel leaves the flag clear.
void CmCurvedProfileOpenName(DocumentCommandHost& host);
void CmCurvedProfileSaveName(DocumentCommandHost& host);
void CmCustomProfileOpenName(DocumentCommandHost& host);
void CmCustomProfileSaveName(DocumentCommandHost& host);
