/*
 * Saves a set of foil data to an INI-style profile and loads it back, with the tables below naming
 * section, key, format and record field for both directions, so a key added to a table is both
 * written and read. The projectile and the foil layer go through their own routines instead,
 * because they are objects rather than record fields. WriteFoilFile and ReadFoilFile wrap this in
 * a file dialog, and they also keep the current-file slot from which the next dialog starts.
 */
#include "documents/foil/FoilFile.h"

#include <cstdio>
#include <fstream>
#include <string_view>

#include "documents/options/CheckedProfileReader.h"
#include "documents/options/CompoundProfile.h"
#include "documents/startup/FileNameTable.h"
#include "physics/Celement.h"
#include "physics/Compound.h"
#include "physics/Cproj.h"
#include "physics/FileNameEntries.h"
#include "physics/Paths.h"
#include "physics/foil/FoilSettings.h"
#include "platform/win/MessageBox.h"
#include "platform/win/NumberField.h"
#include "platform/win/Profile.h"
#include "platform/win/WriteFailure.h"
#include "separator/Beam.h"

namespace {

// Entry i names the component kept in beam[i][0], so reordering this list would load old files
// into the wrong components.
constexpr const char* kBeamKeys[BEAM::kSize] = {"X", "T", "Y", "P", "L", "D"};

// One real key of the file, written with its format and read back with the current value as
// default.
struct RealKey {
  const char* section;
  const char* key;
  const char* format;
  double FoilSettingsRecord::*field;
};
// One integer choice of the settings record with its number of values.
struct ChoiceKey {
  const char* section;
  const char* key;
  std::int32_t FoilSettingsRecord::*field;
  // Values 0 to count - 1 are taken; a count of 0 switches the range check off.
  int count;
};

using R = FoilSettingsRecord;
// In the order in which the file lists them.
constexpr ChoiceKey kBeamOptionsChoice = {"BeamOptions", "Select", &R::fluxStructure, kFluxStructureCount};
constexpr RealKey kBeamOptions[] = {
    {"BeamOptions", "PulseDuration", "%.4g", &R::pulseDuration},
    {"BeamOptions", "RepetitionFrequency", "%.4g", &R::repetitionFrequency},
    {"BeamOptions", "RotationTargetRadius", "%.4g", &R::rotationRadius},
    {"BeamOptions", "RotationTargetFrequency", "%.4g", &R::rotationFrequency},
};
constexpr ChoiceKey kBeamShapesChoice = {"BeamShapes", "Select", &R::beamShape, kBeamShapeCount};
constexpr RealKey kBeamShapes[] = {{"BeamShapes", "procent", "%.4f", &R::beamPercent}};
constexpr ChoiceKey kMaterialChoices[] = {
    {"MaterialProperties", "Select", &R::heatCapacityMode, kHeatCapacityModeCount},
    {"MaterialProperties", "SelectK1", &R::k1FromZ, 0},  // a flag: any value
};
constexpr RealKey kMaterialProperties[] = {
    {"MaterialProperties", "epsilon", "%.4g", &R::emissivity},
    {"MaterialProperties", "DisplacementEnergy", "%.4g", &R::displacementEnergy},
    {"MaterialProperties", "foil_k1", "%.4g", &R::k1},
    {"MaterialProperties", "foil_k2", "%.4g", &R::k2},
    {"MaterialProperties", "foil_k10", "%.4g", &R::k10},
    {"MaterialProperties", "foil_k11", "%.4g", &R::k11},
    {"MaterialProperties", "CapacityConstant", "%.4g", &R::heatCapacity},
    {"MaterialProperties", "InitialTemperature", "%.4g", &R::initialTemperature},
};
constexpr ChoiceKey kSublimationChoice = {"Sublimation1", "Select", &R::plotMode, kFoilPlotModeCount};
// The key "alpha" appears twice, and only the section tells the two fields apart.
constexpr RealKey kSublimation[] = {
    {"Sublimation1", "alpha", "%.4g", &R::alphaPulsed},
    {"Sublimation2", "alpha", "%.4g", &R::alphaStationary},
    {"Sublimation2", "ORSOcoef", "%.4g", &R::stationaryPowerCoefficient},
};

template <typename... Values>
std::string Format(const char* format, Values... values) {
  // The format must fit the argument's type, as nothing checks the pair when it comes from a
  // table.
  char text[64];
  std::snprintf(text, sizeof text, format, values...);
  return text;
}

// A real in its format, or with the digits that give it back where the format would round it.
std::string RealText(const char* format, double value) { return win::ExactNumberText(Format(format, value), value); }

void WriteChoice(win::Profile& profile, const ChoiceKey& key, const FoilSettingsRecord& settings) {
  profile.SetString(key.section, key.key, Format("%d", settings.*key.field));
}
template <std::size_t n>
void WriteReals(win::Profile& profile, const RealKey (&keys)[n], const FoilSettingsRecord& settings) {
  // For example, 1234.56 under "%.4g" gives 1235, which reads back as another number, so more
  // digits are written; 0.5 stays as it is.
  for (const RealKey& key : keys) profile.SetString(key.section, key.key, RealText(key.format, settings.*key.field));
}
void ReadChoice(CheckedProfileReader& r, const ChoiceKey& key, FoilSettingsRecord& settings) {
  if (key.count == 0) {
    // Reading through Profile() bypasses the reader's own bookkeeping, so without this call Show
    // would list the key as unknown.
    r.Know(key.section, key.key);
    settings.*key.field = r.Profile().GetInt(key.section, key.key, settings.*key.field);
  }
  else
    r.Int(key.section, key.key, settings.*key.field, 0, key.count - 1);
}
template <std::size_t n>
void ReadReals(CheckedProfileReader& r, const RealKey (&keys)[n], FoilSettingsRecord& settings) {
  // No bounds are passed, so negative numbers are taken as well as positive ones.
  for (const RealKey& key : keys) r.Real(key.section, key.key, settings.*key.field);
}

void WriteProjectile(win::Profile& profile, const Cproj& projectile) {
  profile.SetString("Projectile", "Z", Format("%d", projectile.GetZ()));
  profile.SetString("Projectile", "N", Format("%d", projectile.GetN()));
  profile.SetString("Projectile", "Q", Format("%d", projectile.GetQ()));
  profile.SetString("Projectile", "Energy", RealText("%.4f", projectile.GetEnergy()));
  // LoadFoilSettings reads this number in the same unit; changing the unit on one side only would
  // rescale the intensity of existing files.
  profile.SetString("Projectile", "Intensity", RealText("%.4g", projectile.GetIntensity(kIntensityPnA)));
}

}  // namespace

// The keys are gathered in the profile first and reach the disk only with Save, whose result is
// the only source of failure here.
bool SaveFoilSettings(const std::string& path, const FoilFileData& data) {
  win::Profile profile(path);
  profile.Clear();  // no key of an older file survives
  WriteProjectile(profile, data.projectile);
  WriteCompoundProfile(profile, "Target", data.foil);
  // Only element 0 of each beam component is stored; any others are not part of the file.
  for (int i = 0; i < BEAM::kSize; ++i) profile.SetString("BeamVector", kBeamKeys[i], RealText("%.4f", data.beam[i][0]));
  const FoilSettingsRecord& settings = data.settings;
  WriteChoice(profile, kBeamOptionsChoice, settings);
  WriteReals(profile, kBeamOptions, settings);
  WriteChoice(profile, kBeamShapesChoice, settings);
  WriteReals(profile, kBeamShapes, settings);
  for (const ChoiceKey& key : kMaterialChoices) WriteChoice(profile, key, settings);
  WriteReals(profile, kMaterialProperties, settings);
  WriteChoice(profile, kSublimationChoice, settings);
  WriteReals(profile, kSublimation, settings);
  return profile.Save();
}

bool LoadFoilSettings(const std::string& path, FoilFileData& data) {
  // The only way to a false result, taken before anything in data changes. The temporary stream is
  // closed again before the profile is made.
  if (!std::ifstream(path).is_open()) return false;
  const win::Profile profile(path);
  // The reader holds a reference to the profile, so the profile must be declared first and outlive
  // it.
  CheckedProfileReader r(profile);
  r.Projectile("Projectile", data.projectile, kIntensityPnA);
  r.Layer("Target", data.foil, {});
  // Must follow the Layer call, since the element is derived from the foil as it stands after
  // reading.
  data.targetElement.SetFromCompound(data.foil);
  for (int i = 0; i < BEAM::kSize; ++i) r.Real("BeamVector", kBeamKeys[i], data.beam[i][0]);
  FoilSettingsRecord& settings = data.settings;
  ReadChoice(r, kBeamOptionsChoice, settings);
  ReadReals(r, kBeamOptions, settings);
  ReadChoice(r, kBeamShapesChoice, settings);
  ReadReals(r, kBeamShapes, settings);
  for (const ChoiceKey& key : kMaterialChoices) ReadChoice(r, key, settings);
  ReadReals(r, kMaterialProperties, settings);
  ReadChoice(r, kSublimationChoice, settings);
  ReadReals(r, kSublimation, settings);
  // Must come after the last read: keys not asked for by now are reported as unknown. Refused
  // values are told here but do not turn the result to false.
  r.Show(path);
  return true;
}

std::string CurrentFoilFile() { return FileNameText(kSlotFoilFile); }
void SetCurrentFoilFile(const std::string& path) { SetFileNameText(kSlotFoilFile, path); }
// The two parts are joined as plain text, so any separator has to come with the work folder.
std::string FoilFilesFolder() { return UserWorkFolder() + "files"; }

std::string CurrentFoilFileTitle() {
  const std::string current = CurrentFoilFile();
  // Searching backwards from position 0 makes this a test of the beginning only: ".foil" counts as
  // none chosen, while "a.foil" does not.
  return current.rfind(kNoFoilFileName, 0) == 0 ? std::string(" ") : FileTitle(current, true);
}

namespace {

win::FileDialogData FoilFileDialogData() {
  win::FileDialogData dialog;
  dialog.filter = "Stripper foil files (*.foil)|*.foil|";
  dialog.defaultExtension = "foil";
  // Both dialogs share these flags, though the overwrite prompt matters only when saving. A file
  // that must exist is not demanded here, so ReadFoilFile deals with one that does not open.
  dialog.flags = win::OFN_HIDEREADONLY | win::OFN_PATHMUSTEXIST | win::OFN_OVERWRITEPROMPT;
  const FileDialogPaths paths = FillFileDialogPaths(FoilFilesFolder(), CurrentFoilFile());
  dialog.fileName = paths.fileName;
  dialog.initialFolder = paths.initialFolder;
  return dialog;
}

void ShowCantOpen(win::HWND owner, const std::string& path) {
  win::MessageBox(owner, "Can't open Stripper Foil File!", FileTitle(path, true), win::MB_OK | win::MB_ICONSTOP);
}

}  // namespace

bool WriteFoilFile(win::HWND owner, const FoilFileData& data) {
  win::FileDialogData dialog = FoilFileDialogData();
  // Cancelling also gives false, but without a message, so a caller cannot tell it from a failed
  // write by the result.
  if (!win::ChooseFileToSave(owner, dialog)) return false;
  if (!SaveFoilSettings(dialog.fileName, data)) {
    // The current foil file stays the one last read or written.
    win::MessageBox(owner,
                    win::WriteFailureText("The foil file could not be written:", dialog.fileName) +
                        "\nA former file of that name is unchanged.",
                    "Stripper foil", win::MB_OK | win::MB_ICONSTOP);
    return false;
  }
  SetCurrentFoilFile(dialog.fileName);
  return true;
}

bool ReadFoilFile(win::HWND owner, FoilFileData& data) {
  win::FileDialogData dialog = FoilFileDialogData();
  if (!win::ChooseFileToOpen(owner, dialog)) return false;
  // Set before loading, so the chosen file becomes current even when it then fails to open, unlike
  // in WriteFoilFile.
  SetCurrentFoilFile(dialog.fileName);
  // True means that the file was opened; single values may still have been refused and kept their
  // old contents.
  if (LoadFoilSettings(dialog.fileName, data)) return true;
  ShowCantOpen(owner, dialog.fileName);
  return false;
}
