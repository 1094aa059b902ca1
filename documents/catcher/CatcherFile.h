#pragma once
// The catcher settings file (".isol", INI form): sections "geometry", "target", "catcher",
// "projectile", "fragment", "beam_emittance", "options", "materials" and "Material_01" to
// "Material_06". Names are taken relative to the work folder's "files" folder (a full path
// stays as it is). The file is written whole through a temporary file and a rename.

#include <functional>
#include <memory>
#include <string>

class o_isol_catcher;

// Called after a file was read, so that a dialog shows the new values.
using CatcherRefresh = std::function<void(const o_isol_catcher&)>;

// Fills the record from the file; keys missing from the file keep the current values, except
// "reaction", "crosssection" and "m1" to "m6" (0) and "excitation_file" (no file). A value
// outside its range (a nucleus beyond the mass tables, a length not from 0 to 1 km, a choice
// that is none of the record's, a number that is not finite) keeps the current value too, and
// the refusals are told in one message captioned with the file. An excitation file that cannot
// be read is reported (the code's text, captioned with its name) and forgotten. false when the
// file does not open (nothing changed, no message).
bool ReadCatcherFile(const std::string& name, o_isol_catcher& record, const CatcherRefresh& refresh = {});
// A new record with the defaults overwritten by the file; null when the file does not open.
std::unique_ptr<o_isol_catcher> ReadCatcherFile(const std::string& name);

// Writes every key; false when the file could not be written (an older file is then unchanged).
bool WriteCatcherFile(const std::string& name, const o_isol_catcher& record);

// The work folder's "files" folder, and a name made absolute against it.
std::string CatcherFilesFolder();
std::string CatcherFilePath(const std::string& name);
// The name relative to the "files" folder when it lies inside it.
std::string RelativeCatcherFileName(const std::string& path);

// The current catcher file (the file-name table's slot, kept in the program INI file under
// "IsolCatcherFile"), and its title (no folder, no extension).
std::string CurrentCatcherFile();
void SetCurrentCatcherFile(const std::string& name);
std::string CurrentCatcherFileTitle();
