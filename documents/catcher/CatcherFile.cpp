#include "documents/catcher/CatcherFile.h"

#include <fstream>
#include <string_view>

#include "documents/options/CheckedProfileReader.h"
#include "documents/options/CompoundProfile.h"
#include "documents/startup/FileNameTable.h"
#include "montecarlo/catcher/ExcitationFile.h"
#include "montecarlo/catcher/IsolCatcher.h"
#include "physics/FileNameEntries.h"
#include "physics/FormatText.h"
#include "physics/MassTable.h"
#include "physics/Paths.h"
#include "platform/win/MessageBox.h"
#include "platform/win/NumberField.h"
#include "platform/win/Profile.h"

namespace {

constexpr const char* kEmittanceKeys[BEAM::kSize] = {"X", "T", "Y", "P", "L", "D"};
constexpr const char* kNoExcitationFile = "NULL";
// Lengths of the geometry [mm] up to a kilometre; the plot's five axis pairs.
constexpr double kLongestLength = 1e6;
constexpr int kCatcherPlotOptions = 5;

// The five lengths and the minimum size of section "geometry", in the file's order.
struct LengthKey {
  const char* key;
  const char* format;
  double o_isol_catcher::*field;
};
constexpr LengthKey kGeometry[] = {
    {"Length: Source_Target", "%.3f", &o_isol_catcher::sourceTargetDistance},
    {"Length: Target_Capture", "%.3f", &o_isol_catcher::targetCatcherDistance},
    {"Target Radius", "%.3f", &o_isol_catcher::targetRadius},
    {"Catcher Radius1", "%.3f", &o_isol_catcher::catcherRadius1},
    {"Catcher Radius2", "%.3f", &o_isol_catcher::catcherRadius2},
    {"MinimumSize", "%.4f", &o_isol_catcher::minimumSize},
};

// A real in its format, or with the digits that give it back where the format would round it.
std::string RealText(const char* format, double value) { return win::ExactNumberText(FormatText(format, value), value); }

std::string LayerSection(int i) { return FormatText("Material_0%d", i + 1); }
std::string LayerFlagKey(int i) { return FormatText("m%d", i + 1); }

// A material section read only when the file has it: otherwise the material stays.
void ReadMaterial(CheckedProfileReader& r, std::string_view section, Compound& material) {
  if (r.Has(section, "detector")) r.Layer(section, material, {});
}

void ReadExcitationEntry(CheckedProfileReader& r, o_isol_catcher& record) {
  // Read whole: a name cut short would name another file.
  r.Know("options", "excitation_file");
  const std::string name = r.Profile().Value("options", "excitation_file").value_or(kNoExcitationFile);
  if (name.compare(0, 4, kNoExcitationFile) == 0) {
    record.SetExcitationFileName(std::nullopt);
    return;
  }
  record.SetExcitationFileName(name);
  win::RefusedValues wrongRows;
  const int code = record.ReadExcitationFile(&wrongRows);
  if (code >= 1) return;
  ShowExcitationFileFailure(nullptr, code, name, wrongRows);
  record.SetExcitationFileName(std::nullopt);
}

}  // namespace

std::string CatcherFilesFolder() { return UserWorkFolder() + "files"; }

std::string CatcherFilePath(const std::string& name) {
  std::string path = name;
  AppendPath(path, CatcherFilesFolder());
  return path;
}

std::string RelativeCatcherFileName(const std::string& path) {
  std::string name = path;
  RemovePathPrefix(name, CatcherFilesFolder());
  return name;
}

bool ReadCatcherFile(const std::string& name, o_isol_catcher& record, const CatcherRefresh& refresh) {
  const std::string path = CatcherFilePath(name);
  if (!std::ifstream(path).is_open()) return false;
  const win::Profile profile(path);
  CheckedProfileReader r(profile);
  for (const LengthKey& key : kGeometry) r.Real("geometry", key.key, record.*key.field, 0.0, kLongestLength);
  ReadMaterial(r, "target", record.target);
  record.target.EnableMixture();
  ReadMaterial(r, "catcher", record.catcher);
  r.Projectile("projectile", record.projectile, kIntensityPnA);
  int Z = record.product.GetZ(), N = record.product.GetN();
  r.Int("fragment", "Z", Z, 1, kMassTableMaxZ);
  r.Int("fragment", "N", N, 0, kMassTableMaxN);
  record.product.Set(Z, N, Z);
  for (int i = 0; i < BEAM::kSize; ++i) r.Real("beam_emittance", kEmittanceKeys[i], record.emittance[i][0]);
  r.Int("options", "place", record.mode, kCatcherReactionPlace, kCatcherProjectileStop);
  r.Int("options", "plot", record.plotOption, 0, kCatcherPlotOptions - 1);
  record.reaction = kCatcherFragmentation;
  r.Int("options", "reaction", record.reaction, kCatcherFragmentation, kCatcherFusionResidue);
  record.crossSectionSource = kCatcherBuiltInCrossSection;
  r.Int("options", "crosssection", record.crossSectionSource, kCatcherBuiltInCrossSection, kCatcherExcitationFile);
  ReadExcitationEntry(r, record);
  // A layer flag missing or refused leaves the layer out.
  for (int i = 0; i < kCatcherLayerCount; ++i) {
    record.layerInUse[i] = 0;
    r.Int("materials", LayerFlagKey(i), record.layerInUse[i], 0, 1);
  }
  for (int i = 0; i < kCatcherLayerCount; ++i) ReadMaterial(r, LayerSection(i), record.layers[i]);
  r.Show(path);
  if (refresh) refresh(record);
  return true;
}

std::unique_ptr<o_isol_catcher> ReadCatcherFile(const std::string& name) {
  auto record = std::make_unique<o_isol_catcher>();
  if (!ReadCatcherFile(name, *record)) return nullptr;
  return record;
}

bool WriteCatcherFile(const std::string& name, const o_isol_catcher& record) {
  win::Profile profile(CatcherFilePath(name));
  profile.Clear();  // the file holds exactly these sections
  for (const LengthKey& key : kGeometry) profile.SetString("geometry", key.key, RealText(key.format, record.*key.field));
  WriteCompoundProfile(profile, "target", record.target);
  WriteCompoundProfile(profile, "catcher", record.catcher);
  const Cproj& projectile = record.projectile;
  profile.SetString("projectile", "Z", FormatText("%d", projectile.GetZ()));
  profile.SetString("projectile", "N", FormatText("%d", projectile.GetN()));
  profile.SetString("projectile", "Q", FormatText("%d", projectile.GetQ()));
  profile.SetString("projectile", "Energy", RealText("%.4f", projectile.GetEnergy()));
  profile.SetString("projectile", "Intensity", RealText("%.4g", projectile.GetIntensity(kIntensityPnA)));
  profile.SetString("fragment", "Z", FormatText("%d", record.product.GetZ()));
  profile.SetString("fragment", "N", FormatText("%d", record.product.GetN()));
  for (int i = 0; i < BEAM::kSize; ++i)
    profile.SetString("beam_emittance", kEmittanceKeys[i], RealText("%.4f", record.emittance[i][0]));
  profile.SetString("options", "place", FormatText("%d", record.mode));
  profile.SetString("options", "plot", FormatText("%d", record.plotOption));
  profile.SetString("options", "reaction", FormatText("%d", record.reaction));
  profile.SetString("options", "crosssection", FormatText("%d", record.crossSectionSource));
  profile.SetString("options", "excitation_file",
                    record.HasExcitationFile() ? record.ExcitationFileName() : kNoExcitationFile);
  for (int i = 0; i < kCatcherLayerCount; ++i)
    profile.SetString("materials", LayerFlagKey(i), FormatText("%d", record.layerInUse[i]));
  for (int i = 0; i < kCatcherLayerCount; ++i) WriteCompoundProfile(profile, LayerSection(i), record.layers[i]);
  return profile.Save();
}

std::string CurrentCatcherFile() { return FileNameText(kSlotIsolCatcherFile); }
void SetCurrentCatcherFile(const std::string& name) { SetFileNameText(kSlotIsolCatcherFile, RelativeCatcherFileName(name)); }
std::string CurrentCatcherFileTitle() { return FileTitle(CurrentCatcherFile(), false); }
