#pragma once
// Folders of the file-name table that set-up documents read from. The application shell
// fills them; headless runs use the defaults under the user work folder.

#include <string>

// The folder of wedge profile files: the one set, else "degrader" in the user work folder.
std::string DegraderFolder();
// An empty folder restores the default.
void SetDegraderFolder(const std::string& folder);
