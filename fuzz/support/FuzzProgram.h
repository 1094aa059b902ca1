#pragma once
// The calculation model of the program, started once as the program starts it: a home folder
// of the driver's own (inside its scratch folder) receives the user folder with the package
// files, then the global objects and the start-up stages on the build's bin files follow.
// Drivers of readers that fill the model's objects (documents, option files, lists) call it
// in their preparation.

namespace fuzz {

void StartProgramModel();

}  // namespace fuzz
