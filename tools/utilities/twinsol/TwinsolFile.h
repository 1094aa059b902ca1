#pragma once
// The settings file of the twin-solenoid utility ("*.twnsl", INI form): the three solenoids
// with their electrodes, the projectile, the initial beam sigmas and ray, the midplane absorber
// and the plot choices.
//
// A bare name lies in the folder of twin-solenoid files; after a read or a write a name inside
// that folder is given back bare, any other path whole.

#include <string>

class G_twinsol;
struct TwinsolState;

// File dialogs of these files.
inline constexpr const char* kTwinsolFileFilter = "Twinsol files (*.twnsl)|*.twnsl";
inline constexpr const char* kTwinsolFileExtension = "twnsl";

// Writes every key of the system and the state's plot choices: the file holds exactly these
// keys afterwards, or stays as it was when it cannot be written. 1 when written, -1 without a
// system or when the file cannot be written.
int WriteTwinsolFile(const TwinsolState& state, const G_twinsol* system, std::string& name);

// Reads the file into the system: a missing key keeps the field's value; the plot choices go to
// the state (0, 1, 1, 0 and coordinate 0 when absent) and its results become not calculated.
// A value outside its range (a nucleus beyond the mass tables, lengths not from 0 to 1000 m, a
// step not from 1e-5 to 1 m, a number that is not finite) is refused and keeps the field's
// value; the refusals are told in one message. false when the file cannot be opened (nothing
// changes then).
bool ReadTwinsolFile(TwinsolState& state, G_twinsol& system, std::string& name);
