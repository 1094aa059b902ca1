#pragma once
// A material layer in a settings file: a "detector" line and one "ingradient" line per element
// slot in use.
//   detector=2,0,500000,0.00012,0,1  ; Number,State,Thickness,density,angle,SolidGas
//   ingradient1=1,10,1.000   ; Z,Atoms,Mass
// Number: element slots in use (1..5); State: the layer's thickness unit code (0..7);
// Thickness in that unit; density [g/cm3]; angle: tilt [degrees]; SolidGas 1 for a gas.
// The option file, and the settings files of the ISOL catcher, the two-solenoid system and
// the foil-lifetime tool use these lines.

#include <string_view>

class Compound;
namespace win {
class Profile;
class ProfileKeys;
class RefusedValues;
}  // namespace win

// Fills the layer from the section's lines; defaultDetectorLine stands for a missing
// "detector" key (empty when the caller has none). Missing element lines read "1,10,1" for
// the first slot and "6,4,12" for the others; at most 5 slots are read. A line whose fields
// before its "; comment" are no numbers of their kind (platform/win/NumberField.h: a decimal
// comma, text after a number, more fields than the line takes), or that holds a number that is
// not finite, an element beyond Z 200, atoms or a weight not above 0, a weight above 700, a
// density not above 0 or a tilt of 90 degrees or more, is refused (added to `refused` when
// given) and read as its default line.
void ReadCompoundProfile(const win::Profile& profile, std::string_view section, Compound& layer,
                         std::string_view defaultDetectorLine, win::RefusedValues* refused = nullptr);

// Writes the layer's lines into the section (in memory; the caller saves the profile).
void WriteCompoundProfile(win::Profile& profile, std::string_view section, const Compound& layer);

// Adds the keys of a layer's lines in the section to the keys a reader knows.
void AddCompoundProfileKeys(win::ProfileKeys& known, std::string_view section);
