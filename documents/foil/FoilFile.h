#pragma once
// The settings file of the stripper-foil lifetime utility: projectile, foil, beam vector and
// the foil settings record in INI form ("*.foil"), sections "Projectile", "Target",
// "BeamVector", "BeamOptions", "BeamShapes", "MaterialProperties", "Sublimation1" and
// "Sublimation2". The file is written whole through a temporary file and a rename.

#include <string>

#include "platform/win/FileChoice.h"

class BEAM;
class Celement;
class Compound;
class Cproj;
struct FoilSettingsRecord;

// What one foil file holds: the dialog's own copies and the settings record.
struct FoilFileData {
  Cproj& projectile;
  Compound& foil;
  Celement& targetElement;  // rebuilt from the foil's first ingredient on reading
  BEAM& beam;
  FoilSettingsRecord& settings;
};

inline constexpr const char* kNoFoilFileName = ".foil";  // the current foil file: none chosen

// Writes every key; false when the file could not be written (an old file is then unchanged).
bool SaveFoilSettings(const std::string& path, const FoilFileData& data);
// Reads the keys present, each missing key keeping the current value. A value outside its range
// (a choice that is none of the record's, a nucleus beyond the mass tables, a number that is not
// finite) keeps the current value too; the refusals are told in one message captioned with the
// file. false when the file does not open (nothing changed).
bool LoadFoilSettings(const std::string& path, FoilFileData& data);

// The current foil file (kept in the program's file-name table) and the folder of foil files
// (the work folder followed by "files").
std::string CurrentFoilFile();
void SetCurrentFoilFile(const std::string& path);
std::string FoilFilesFolder();
// The file name shown by the dialog: without folder, blank when no file was chosen.
std::string CurrentFoilFileTitle();

// Asks for a file to save (or to open) and writes (reads) it, making it the current foil file.
// A file that cannot be opened gets the message "Can't open Stripper Foil File!"; one that
// cannot be written is told and does not become the current file. true when the data were
// written (read).
bool WriteFoilFile(win::HWND owner, const FoilFileData& data);
bool ReadFoilFile(win::HWND owner, FoilFileData& data);
