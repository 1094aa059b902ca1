#pragma once
// Where the user's files live. The installation folder (the folder of the program's bin folder)
// holds the program's own data and a package of user files: default configuration, option
// files, examples and the data the user may edit. The work folder is either the installation
// folder (when its program INI is writable and says "WorkInROOT=1") or "ORSO" in the user's
// documents folder, into which the package is copied: every package file that the user folder
// lacks, never over a file that is there, unless the user asks for the package again.

#include <string>
#include <vector>

// The program INI file of a folder.
inline constexpr const char* kProgramIniName = "zidova.ini";

// One folder of the package, relative to the installation and work folders, and its files.
// Parents come before their sub-folders.
struct PackageRow {
  const char* folder;
  std::vector<const char*> files;
};

// Files copied into the work folder itself.
const std::vector<const char*>& PackageRootFiles();
const std::vector<PackageRow>& PackageTable();

// The installation folder: the folder holding the program's bin folder, ending with '/'.
std::string InstallationFolder();

// Chooses the work folder, copies the missing package files into a user work folder, sets the
// start flags and fills the file-name table. Returns the number of files copied, or -1 when
// there is no documents folder (or its "ORSO" folder cannot be made): the work folder is then
// the installation folder (StartFlags.noWorkFolder) and no other slot is filled.
int SetUpWorkFolder();
// After SetUpWorkFolder returned -1: the message for the user, naming the folder that could not
// be made and why. Empty after a success.
const std::string& WorkFolderFailureText();

// Makes the work folder's package folders and copies the package files into it: only the
// missing ones, or every one with overwrite. Returns the number of files copied (0 when the
// work folder is the installation folder).
int InstallUserFolder(bool overwrite);

// Asks whether the package files should replace those of the user folder (Yes), only fill
// the gaps (No) or not be copied (Cancel), then copies and tells how many files were copied.
// After a new version was installed the question says so. Returns the number copied, -1 on
// Cancel.
int UpdateUserFilesFromPackage();

// This program's version, "10.0.10".
std::string ProgramVersionText();
