/*
 * Moves a twin-solenoid system and the plot choices between memory and an INI profile. The write
 * and read sides mirror each other through the same section and key names, so a changed key must
 * change on both sides or its value is lost on reload. Values go out as text through Writer and
 * come back through CheckedProfileReader, which applies the ranges. Both entry points complete the
 * name with the state's folder, work on the full path and strip the folder again before returning.
 */
#include "tools/utilities/twinsol/TwinsolFile.h"

#include <cstdio>
#include <fstream>

#include "documents/options/CheckedProfileReader.h"
#include "documents/options/CompoundProfile.h"
#include "physics/MassTable.h"
#include "physics/Paths.h"
#include "platform/win/NumberField.h"
#include "platform/win/Profile.h"
#include "separator/TwinSolenoid.h"
#include "tools/utilities/twinsol/TwinsolState.h"

namespace {

constexpr const char* kSystem = "twinsol";
constexpr const char* kProjectile = "projectile";
constexpr const char* kBeamSigma = "beam_sigma";
constexpr const char* kBeamRay = "beam_ray";
constexpr const char* kPlotOptions = "plot_options";
constexpr const char* kAbsorber = "absorber";
// The position of a key is the row of the BEAM vector it stores.
constexpr const char* kBeamKeys[6] = {"X", "T", "Y", "P", "L", "D"};
// The position of a key is the index in TwinsolState::setFlags.
constexpr const char* kSetFlagKeys[4] = {"TransportBeamSigma", "TransportBeamRay", "RayTrace",
                                         "ScratchFileData"};

// Sections count from one: coil 0 is stored in "solenoid_1" and its electrode in
// "solenoid_1_electrode".
std::string SolenoidSection(int i) { return "solenoid_" + std::to_string(i + 1); }
std::string ElectrodeSection(int i) { return SolenoidSection(i) + "_electrode"; }

// Turns values into profile text. It holds only a reference, so the profile must outlive it.
// Nothing here reports failure; the result of the write comes from Save alone.
class Writer {
 public:
  explicit Writer(win::Profile& profile) : profile_(profile) {}
  void Int(const std::string& section, const char* key, int value) {
    profile_.SetString(section, key, std::to_string(value));
  }
  // The format sets the usual look of the number and must take one double. A current of 1.23456
  // under "%.4f" would become "1.2346", which is the case the exact text below is for.
  void Real(const std::string& section, const char* key, const char* format, double value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    // Where the format would round the value, the digits that give it back.
    profile_.SetString(section, key, win::ExactNumberText(text, value));
  }

 private:
  win::Profile& profile_;
};

// Lengths of the coils and electrodes [m], and the range of the ray-tracing step [m]: a step of
// zero or less would never reach the end of the system.
constexpr double kLongestLength = 1e3;
constexpr double kShortestStep = 1e-5;
constexpr double kLongestStep = 1.0;

// Coils and electrodes are written whether in use or not, so the dimensions of a switched-off one
// survive a save and load.
void WriteSolenoid(Writer& w, int i, const o_solenoid& s) {
  const std::string section = SolenoidSection(i);
  w.Int(section, "UseSolenoid", s.inUse);
  w.Int(section, "Direct", s.fieldSign);
  w.Real(section, "Current", "%.4f", s.Current);
  w.Real(section, "BfieldMax", "%.4f", s.BfieldMax);
  w.Int(section, "state", s.Sstate);
  w.Int(section, "UseGas", s.gasFilled);
  w.Real(section, "Bore", "%.4f", s.Bore);
  w.Real(section, "CoilLength", "%.4f", s.CoilLength);
  w.Real(section, "EffRadius", "%.4f", s.EffRadius);
  w.Real(section, "FirstHalf", "%.4f", s.FirstHalf);
  w.Real(section, "SecondHalf", "%.4f", s.SecondHalf);
  w.Real(section, "LengthDraw", "%.3f", s.LengthDraw);
  w.Real(section, "MAconstant", "%.4g", s.MAconstant);
  const std::string electrode = ElectrodeSection(i);
  const SolenoidElectrode& e = s.electrode;
  w.Int(electrode, "Use", e.inUse);
  w.Real(electrode, "Radius_in", "%.4f", e.innerRadius);
  w.Real(electrode, "Radius_out", "%.4f", e.outerRadius);
  w.Real(electrode, "Voltage_in", "%.4f", e.innerVoltage);
  w.Real(electrode, "Voltage_out", "%.4f", e.outerVoltage);
  w.Real(electrode, "El_length", "%.4f", e.length);
  w.Real(electrode, "Center", "%.4f", e.centreOffset);
}

// Reads the keys of WriteSolenoid. Current, maximum field, MAconstant and voltages get no range
// here, so negative values pass; the dimensions are bounded.
void ReadSolenoid(CheckedProfileReader& r, int i, o_solenoid& s) {
  const std::string section = SolenoidSection(i);
  r.Flag(section, "UseSolenoid", s.inUse);
  r.Int(section, "Direct", s.fieldSign, -1, 1);
  r.Real(section, "Current", s.Current);
  r.Real(section, "BfieldMax", s.BfieldMax);
  r.Int(section, "state", s.Sstate, 0, 1);
  r.Flag(section, "UseGas", s.gasFilled);
  // Pairs each key with the address of its field so that six lengths share one range check. A
  // stored Bore of -0.1 is refused and the old Bore stays.
  const std::pair<const char*, double*> lengths[] = {{"Bore", &s.Bore},           {"CoilLength", &s.CoilLength},
                                                     {"EffRadius", &s.EffRadius}, {"FirstHalf", &s.FirstHalf},
                                                     {"SecondHalf", &s.SecondHalf}, {"LengthDraw", &s.LengthDraw}};
  for (const auto& [key, length] : lengths) r.Real(section, key, *length, 0.0, kLongestLength);
  r.Real(section, "MAconstant", s.MAconstant);
  const std::string electrode = ElectrodeSection(i);
  SolenoidElectrode& e = s.electrode;
  r.Flag(electrode, "Use", e.inUse);
  r.Real(electrode, "Radius_in", e.innerRadius, 0.0, kLongestLength);
  r.Real(electrode, "Radius_out", e.outerRadius, 0.0, kLongestLength);
  r.Real(electrode, "Voltage_in", e.innerVoltage);
  r.Real(electrode, "Voltage_out", e.outerVoltage);
  r.Real(electrode, "El_length", e.length, 0.0, kLongestLength);
  // The offset is signed, so its range is symmetric: -0.1 m is accepted here although it would be
  // refused as a length.
  r.Real(electrode, "Center", e.centreOffset, -kLongestLength, kLongestLength);
}

// Only column 0 of the six rows is stored; ReadBeam fills the same column and leaves the rest of
// the matrix alone.
void WriteBeam(Writer& w, const char* section, const BEAM& beam) {
  for (int k = 0; k < 6; ++k) w.Real(section, kBeamKeys[k], "%.4f", beam[k][0]);
}

void ReadBeam(CheckedProfileReader& r, const char* section, BEAM& beam) {
  for (int k = 0; k < 6; ++k) r.Real(section, kBeamKeys[k], beam[k][0]);
}

}  // namespace

int WriteTwinsolFile(const TwinsolState& state, const G_twinsol* system, std::string& name) {
  // Tested before the name is completed, so the caller's name is unchanged on this return.
  if (!system) return -1;
  AppendPath(name, state.folder);
  win::Profile profile(name);
  profile.Clear();  // the file holds exactly the keys written below
  Writer w(profile);
  w.Int(kSystem, "MiddleAbsorber", system->absorberInUse);
  w.Int(kSystem, "EdgeCorrection", system->fringe);
  w.Real(kSystem, "MaxDistance", "%.3f", system->utilityValue);
  w.Real(kSystem, "Step", "%.3g", system->rayStep);
  for (int i = 0; i < o_twinsol::kCoils; ++i) WriteSolenoid(w, i, system->coils[i]);
  const Cproj& p = system->projectile;
  w.Int(kProjectile, "Z", p.GetZ());
  w.Int(kProjectile, "N", p.GetN());
  w.Int(kProjectile, "Q", p.GetQ());
  w.Real(kProjectile, "Energy", "%.4f", p.GetEnergy());
  // Written in particles per second; the reader is given the same unit constant, and the two must
  // stay equal for the number to keep its meaning.
  w.Real(kProjectile, "Intensity", "%.4g", p.GetIntensity(kIntensityPps));
  WriteBeam(w, kBeamSigma, system->beam);
  WriteBeam(w, kBeamRay, system->initialRay);
  for (int k = 0; k < 4; ++k) w.Int(kPlotOptions, kSetFlagKeys[k], state.setFlags[k]);
  w.Int(kPlotOptions, "ComboSelectPos", state.selectedCoordinate);
  w.Real(kAbsorber, "Distance", "%.4f", system->absorberPosition);
  w.Int(kAbsorber, "ZmQ", system->chargeChange);
  // The absorber material shares its section with Distance and ZmQ, so its keys must not collide
  // with those two. The absorber pointer must not be null.
  WriteCompoundProfile(profile, kAbsorber, *system->absorber);
  // The result is kept until the name has been shortened, so the caller gets the same form of the
  // name after success and failure.
  const bool written = profile.Save();
  RemovePathPrefix(name, state.folder);
  return written ? 1 : -1;
}

// Reads in place, field by field, so the system passed in supplies the value for each key that is
// absent or refused. True means the file was opened, not that every value was accepted.
bool ReadTwinsolFile(TwinsolState& state, G_twinsol& system, std::string& name) {
  AppendPath(name, state.folder);
  // A trial open ahead of any assignment: on failure the system and state are untouched and the
  // name is given back in its short form.
  if (!std::ifstream(name)) {
    RemovePathPrefix(name, state.folder);
    return false;
  }
  const win::Profile profile(name);
  CheckedProfileReader r(profile);
  r.Flag(kSystem, "MiddleAbsorber", system.absorberInUse);
  // Files of older versions keep the soft-edge flag under "ParSolenoid".
  r.Flag(kSystem, r.Has(kSystem, "EdgeCorrection") ? "EdgeCorrection" : "ParSolenoid", system.fringe);
  r.Real(kSystem, "MaxDistance", system.utilityValue);
  r.Real(kSystem, "Step", system.rayStep, kShortestStep, kLongestStep);
  for (int i = 0; i < o_twinsol::kCoils; ++i) ReadSolenoid(r, i, system.coils[i]);

  r.Projectile(kProjectile, system.projectile, kIntensityPps);
  ReadBeam(r, kBeamSigma, system.beam);
  ReadBeam(r, kBeamRay, system.initialRay);

  // Unlike the system's fields, the plot choices are reset before reading. Without that, a file
  // lacking these keys would inherit the choices of the system shown before.
  const int flagDefaults[4] = {0, 1, 1, 0};
  for (int k = 0; k < 4; ++k) {
    state.setFlags[k] = flagDefaults[k];
    r.Int(kPlotOptions, kSetFlagKeys[k], state.setFlags[k], 0, 1);
  }
  state.selectedCoordinate = 0;
  // The upper limit matters because this number later indexes the coordinate letters and curves of
  // the result plot.
  r.Int(kPlotOptions, "ComboSelectPos", state.selectedCoordinate, 0, kTwinCoordinates - 1);
  r.Real(kAbsorber, "Distance", system.absorberPosition);
  r.Int(kAbsorber, "ZmQ", system.chargeChange, 0, kMassTableMaxZ);
  r.Layer(kAbsorber, *system.absorber, "");
  // Comes after the coil reads so that whatever it derives uses the loaded values. Earlier results
  // belong to the previous settings, hence the cleared flag.
  system.UpdatePositions();
  state.calculated = false;
  // Placed after the last read so that one message covers every refusal, and before the folder is
  // stripped so that it receives the full path.
  r.Show(name);
  RemovePathPrefix(name, state.folder);
  return true;
}
