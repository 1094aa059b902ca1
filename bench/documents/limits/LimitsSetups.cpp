#include "bench/documents/limits/LimitsSetups.h"

#include <stdlib.h>

#include <vector>

#include "distributions/distribution.h"
#include "documents/setup/FileVersion.h"
#include "documents/setup/SetupFile.h"
#include "documents/setup/SetupFileText.h"
#include "documents/setup/SetupIo.h"
#include "documents/startup/FileNameTable.h"
#include "documents/startup/ModelStartup.h"
#include "documents/startup/StartupStages.h"
#include "documents/startup/WorkFolder.h"
#include "physics/Cproj.h"
#include "physics/Globals.h"
#include "physics/Kinematics.h"
#include "physics/NuclideDatabase.h"
#include "separator/BlockCible.h"
#include "separator/BlockCompound.h"
#include "separator/BlockDipole.h"
#include "separator/BlockLine.h"
#include "separator/BlockWalk.h"
#include "separator/BlockWedge.h"
#include "separator/CalcBlock.h"
#include "separator/LineBeam.h"
#include "separator/LineOptics.h"
#include "settings/MakeDefaultMask.h"
#include "settings/MechanismOptions.h"
#include "tests/montecarlo/engines/EngineRuns.h"
#include "transport/CalcListOperations.h"
#include "transport/RangeDistribution.h"
#include "transport/RunState.h"
#include "transport/SettingFragmentTuning.h"
#include "transport/TransportSettings.h"

namespace fs = std::filesystem;

namespace {

// The document read as the document command reads it, the column map and the optics of the line
// brought up to date as the main window does after it.
std::optional<std::string> ReadDocument(const fs::path& path) {
  std::optional<SetupFileReader> in = SetupFileReader::Open(path);
  if (!in) return "cannot open " + path.string();
  std::string versionLine;
  in->ReadLine(versionLine);
  const std::optional<FileVersion> version = VersionOfLine(versionLine);
  if (!version || ReadSetupFile(*in, kSetupModeDocument, version->Pack(), false) != 1)
    return "cannot read " + path.string();
  ClearAllCalculations();
  BlockLine.columnMap->Refresh();
  ScratchCalc.EnsureResultRow();
  return std::nullopt;
}

std::vector<BLOCK_D*> Dipoles() {
  std::vector<BLOCK_D*> dipoles;
  for (BLOCK* b = BlockLine.first; b != nullptr; b = NextActiveNonFitBlock(b))
    if (auto* dipole = dynamic_cast<BLOCK_D*>(b)) dipoles.push_back(dipole);
  return dipoles;
}

// The line's material block of the index, 0 the first (a detector or degrader, not the wedge).
BLOCK_Compound* MaterialBlock(int which) {
  int found = 0;
  for (BLOCK* b = BlockLine.first; b != nullptr; b = NextActiveNonFitBlock(b))
    if (b->GetType() == kBlockMaterial && found++ == which) return dynamic_cast<BLOCK_Compound*>(b);
  return nullptr;
}

BLOCK_Wedge* Wedge() {
  for (BLOCK* b = BlockLine.first; b != nullptr; b = NextActiveNonFitBlock(b))
    if (auto* wedge = dynamic_cast<BLOCK_Wedge*>(b)) return wedge;
  return nullptr;
}

// The changes that come before the tuning; the error in words, or nothing.
std::optional<std::string> ChangeLine(const SetupChanges& changes) {
  if (changes.beam)
    for (int i = 0; i < BEAM::kSize; ++i) LineInitialBeam[i][0] = (*changes.beam)[static_cast<std::size_t>(i)];
  if (changes.beamZ > 0) GlobalProjectile.SetNuclide(changes.beamZ, changes.beamN, changes.beamZ);
  if (changes.beamEnergy > 0) GlobalProjectile.SetEnergy(changes.beamEnergy);
  if (changes.beamZ > 0 || changes.beamEnergy > 0) SetSecTargetWindowFromProjectile();
  if (changes.target > 0) BlockLine.target->SetThicknessInUnit(changes.target, kMgCm2);
  if (changes.degrader >= 0 || changes.slope != 0) {
    BLOCK_Wedge* wedge = Wedge();
    if (wedge == nullptr) return "the line has no wedge";
    if (changes.degrader >= 0) wedge->SetThicknessInUnit(changes.degrader, kMicron);
    if (changes.slope != 0) {
      wedge->SetShapeKind(kWedgeSlope);
      wedge->SetSlopeAngle(changes.slope);
    }
  }
  if (changes.nextLayer > 0) {
    BLOCK_Compound* next = MaterialBlock(1);
    if (next == nullptr) return "the line has fewer than two material blocks";
    next->SetThicknessInUnit(changes.nextLayer, kMgCm2);
  }
  if (changes.rangeWidths && MaterialBlock(0) == nullptr) return "the line has no material block";
  if (changes.rangeLayerElement > 0) {
    BLOCK_Compound* layer = MaterialBlock(0);
    if (layer == nullptr) return "the line has no material block";
    layer->GetMaterial().SetIngredientZ(0, changes.rangeLayerElement, true);
  }
  const std::vector<BLOCK_D*> dipoles = Dipoles();
  if (dipoles.size() < 2) return "the line has fewer than two dipoles";
  if (changes.firstSlit > 0) {
    dipoles.front()->GetComponentX().slit.SetHalfWidth(changes.firstSlit, kEdgeExchange);
    dipoles.front()->GetComponentX().slit.SetUse(true);
  }
  if (changes.secondSlitsOpen)
    for (int plane : {0, 1}) dipoles[1]->GetComponent(plane).slit.SetUse(false);
  for (BLOCK* b = BlockLine.first; b != nullptr && changes.acceptances; b = NextActiveNonFitBlock(b)) {
    for (int plane : {0, 1}) {
      BLOCK_Component& c = b->GetComponent(plane);
      c.angularAcceptanceInUse = c.angularAcceptance > 0;
    }
  }
  if (changes.firstAcceptance > 0) {
    dipoles.front()->SetAngAcceptanceShape(changes.firstAcceptanceShape);
    for (int plane : {0, 1}) {
      BLOCK_Component& c = dipoles.front()->GetComponent(plane);
      c.angularAcceptanceInUse = true;
      c.angularAcceptance = plane == 1 && changes.firstAcceptanceY > 0 ? changes.firstAcceptanceY : changes.firstAcceptance;
    }
  }
  if (changes.settingZ > 0) SettingFragment.AssignFullyStripped(Celement(changes.settingZ, changes.settingN));
  return std::nullopt;
}

void OpenSlitsOnTheTail(int Z, int N, double widths) {
  TransportedRecord(Z, N);
  const distribution& exit = *LineStripper()->GetExitMomentum();
  const double from = exit.GetMean() + widths * CentralWidth(exit);
  BLOCK_D* first = Dipoles().front();
  const double reference = MomentumFromBrho(first->GetBrho(), Z);
  const double x = first->OwnMatrix()[0][5] * 100 * (from - reference) / reference;  // [mm]
  first->GetComponentX().slit.SetInterval(x, x + 100, false, 0);
  first->GetComponentX().slit.SetUse(true);
  RecomputeLineOptics();
  ClearAllCalculations();
}

// The first material block as thick as the nucleus's mean range in it and the widths of its range
// distribution, which folds the spread of the energies arriving with the range straggling.
void PutTheRangeInTheFirstLayer(int Z, int N, double widths) {
  BLOCK_Compound* layer = MaterialBlock(0);
  const Ccalc* record = TransportedRecord(Z, N);
  if (record == nullptr) return;
  ScratchCalc = *record;
  distribution depth(0, 1, -1);
  double rate = 0;
  RangeDistributionInBlock(layer, -1, depth, rate, true, false, rangeStragglingMode);
  layer->SetThickness(depth.GetMeanFresh() + widths * depth.GetSigmaFresh());  // [its unit]
  ClearAllCalculations();
}

}  // namespace

LimitsModel::LimitsModel(fs::path setups, std::optional<int> stragglingShape)
    : setups_(std::move(setups)), stragglingShape_(stragglingShape) {
  std::string home = (fs::temp_directory_path() / "orso-limits-XXXXXX").string();
  if (!mkdtemp(home.data())) return;
  home_ = home;
  setenv("HOME", home.c_str(), 1);
  SetUpWorkFolder();
  NameNuclearDatabases();
  CreateGlobalObjects();
  started_ = StartModel() == 0;
}

LimitsModel::~LimitsModel() {
  CloseNuclearDatabases();
  ResetMakeDefaultMask();
  ReleaseGlobalObjects();
  FreeFileNameTable();
  if (!home_.empty()) {
    std::error_code ignored;
    fs::remove_all(home_, ignored);
  }
}

std::optional<std::string> LimitsModel::Open(const std::string& document, const SetupChanges& changes, int Z,
                                             int N) {
  const std::pair<std::string, SetupChanges> setup{document, changes};
  if (opened_ == setup && changes.tailWidths == 0 && !changes.rangeWidths) {
    ClearAllCalculations();
    return std::nullopt;
  }
  opened_.reset();
  if (std::optional<std::string> fault = ReadDocument(setups_ / document)) return fault;
  if (stragglingShape_) MechanismOptions.energyStragglingShape = *stragglingShape_;
  if (std::optional<std::string> fault = ChangeLine(changes)) return document + ": " + *fault;
  if (CalcSettingFragmentTransport() != 1) return document + ": the line cannot be tuned";
  RecomputeLineOptics();
  ClearAllCalculations();
  if (changes.tailWidths > 0) OpenSlitsOnTheTail(Z, N, changes.tailWidths);
  if (changes.rangeWidths) PutTheRangeInTheFirstLayer(Z, N, *changes.rangeWidths);
  opened_ = setup;
  return std::nullopt;
}

BLOCK* BlockFromStripper(int place) {
  BLOCK* block = LineStripper();
  if (place < 0) {
    for (BLOCK* b = block; b != nullptr; b = NextActiveNonFitBlock(b)) block = b;
    return block;
  }
  for (int i = 0; i < place && block != nullptr; ++i) block = NextActiveNonFitBlock(block);
  return block;
}
