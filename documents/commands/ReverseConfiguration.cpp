#include "documents/commands/ReverseConfiguration.h"

#include <optional>
#include <string>
#include <vector>

#include "documents/commands/DocumentCommands.h"
#include "documents/commands/DocumentState.h"
#include "documents/setup/SetupDocument.h"
#include "physics/Globals.h"
#include "physics/Kinematics.h"
#include "physics/Paths.h"
#include "separator/BlockCible.h"
#include "separator/BlockDipole.h"
#include "separator/BlockDrift.h"
#include "separator/BlockFactory.h"
#include "separator/BlockLine.h"
#include "separator/BlockTypes.h"
#include "separator/BlockWalk.h"
#include "separator/BlockWedge.h"
#include "separator/LineChange.h"
#include "separator/SlitOne.h"
#include "separator/SlitPair.h"
#include "settings/MechanismOptions.h"
#include "transport/TransportSettings.h"

namespace {

constexpr int kDipoleMatrixComputed = 1;  // transport-matrix method computed from the settings

// Both pairs of the slit, its limits and its edges, reflected about the axis; a joint slit stays
// joint.
void MirrorSlits(BLOCK& block) {
  for (s_slit_one* slit : {block.GetSlits().xSlit, block.GetSlits().ySlit}) {
    if (slit) slit->Mirror();
  }
}

void NegateThickness(BLOCK& block) {
  if (auto* layer = dynamic_cast<BLOCK_Compound*>(&block)) {
    Ctarget& material = layer->GetMaterial();
    material.SetThickness(-material.GetThickness());
  }
}

// The last optical block of the line as the reversal leaves it: the line ends at its first
// Faraday cup.
BLOCK* LastOpticalBlockBeforeCup() {
  BLOCK* cup = FindFaradayCup();
  if (!cup) return FindLastOpticalBlock();
  BLOCK* before = PrevActiveBlock(cup);
  return before ? FindOpticalBlockBack(before) : nullptr;
}

}  // namespace

bool ReverseBlock(BLOCK& block, int kind) {
  bool changed = false;
  if (kind == kReverseTurnAround) {
    MirrorSlits(block);
    changed = true;
  }
  switch (block.GetType()) {
    case kBlockWedge: {
      auto& wedge = static_cast<BLOCK_Wedge&>(block);
      const int notReversed = kind == kReverseTurnAround ? 1 : 2;
      wedge.SetReverseMode(wedge.GetReverseMode() > 0 ? 0 : notReversed);
      NegateThickness(block);
      return true;
    }
    case kBlockMaterial:
      NegateThickness(block);
      return true;
    case kBlockDipole: {
      if (kind != kReverseTurnAround) return changed;
      auto& dipole = static_cast<BLOCK_D&>(block);
      dipole.SetAngle(-dipole.GetAngle());
      std::swap(dipole.Entrance(), dipole.Exit());
      if (dipole.GetSEMethod() == kDipoleMatrixComputed) dipole.ComputeMatrix(false);
      return true;
    }
    case kBlockDrift: {
      auto& drift = static_cast<BLOCK_Drift&>(block);
      if (kind == kReverseTurnAround) {
        if (drift.GetMode() == kDriftMagneticMultipole && drift.GetLength(true) > 0 &&
            drift.GetSextupoleField() != 0) {
          drift.SetSextupoleField(-drift.GetSextupoleField());
          drift.ComputeMatrix(false);
        }
        return true;
      }
      if (drift.GetMode() == kDriftStandard) {
        drift.SetMode(kDriftBeamLine);
      } else if (drift.GetMode() == kDriftBeamLine) {
        OPTICAL_MATRIX& m = drift.OwnMatrix();
        m[0][1] = -m[0][1];
        m[2][3] = -m[2][3];
      }
      return true;
    }
    default:
      return changed;
  }
}

namespace {

// Turns the stretch behind the stripper around for the kind (the optics reversed, the cup and
// what follows it gone, a tuning dipole at the start), and makes the fragment at the end the
// beam of the reversed line. Blocks leave, swap places and come anew: the windows that keep
// blocks let go of the line until it is whole again (a running Monte Carlo plot ends).
void RemakeLineReversed(BLOCK_Optic* lastOptic, int kind) {
  const LineChange remaking;

  // The beam line ends at the first Faraday cup: it goes with everything behind it.
  if (BLOCK* cup = FindFaradayCup()) {
    while (BLOCK* next = cup->GetNext()) delete next;
    delete cup;
  }
  BLOCK* first = NextActiveBlock(BlockLine.stripper);

  // The fragment at the end of the line becomes the beam of the reversed line.
  const double brho = lastOptic->GetBrho();
  const int stageCharge = SettingFragment.GetStageCharge(lastOptic->GetSectionIndex());
  SettingFragment.SetQFromDouble(stageCharge);
  const double energy =
      EnergyFromBrho(brho, SettingFragment.GetIonMass(stageCharge), stageCharge);

  // The stretch from the block after the stripper to the last optical block, outside in.
  std::vector<BLOCK*> stretch;
  for (BLOCK* block = first; block; block = block->GetNext()) {
    stretch.push_back(block);
    if (block == lastOptic) break;
  }
  for (std::size_t i = 0, j = stretch.size() - 1; i <= j && j < stretch.size(); ++i, --j) {
    if (i == j) {
      ReverseBlock(*stretch[i], kind);
      break;
    }
    SwapBlocks(stretch[i], stretch[j]);
    ReverseBlock(*stretch[i], kind);
    ReverseBlock(*stretch[j], kind);
  }

  // Dipoles that bend nothing, such as the tuning dipole of an earlier reversal or import, go.
  for (BLOCK* block = BlockLine.stripper->GetNext(); block;) {
    BLOCK* next = block->GetNext();
    if (block->GetType() == kBlockDipole && static_cast<BLOCK_D&>(*block).BendsNothing()) {
      delete block;
    }
    block = next;
  }
  auto* tuning = static_cast<BLOCK_D*>(CreateBlock(kBlockDipole, "tuning", BlockLine.stripper));
  tuning->SetRadius(1.0);
  tuning->SetLength(1e-5, true);
  tuning->SetAngle(1e-5);
  tuning->GetSlits().TurnOffAndHide();
  tuning->SetSecondOrder(false);
  tuning->SetZmQ(SettingFragment.GetZ() - stageCharge);
  tuning->SetBrho(brho);

  SetupDocument.schemeAngle += 180.0;
  if (SetupDocument.schemeAngle >= 360.0) SetupDocument.schemeAngle -= 360.0;
  MechanismOptions.reaction = 0;
  BlockLine.target->GetMaterial().SetThickness(0.0);
  GlobalProjectile.AssignNuclide(SettingFragment);
  GlobalProjectile.SetEnergy(energy);
  SetSecTargetWindowFromProjectile();
}

}  // namespace

void CreateReverseConfiguration(DocumentCommandHost& host, int kind) {
  auto* lastOptic = dynamic_cast<BLOCK_Optic*>(LastOpticalBlockBeforeCup());
  if (!lastOptic || !BlockLine.stripper || !NextActiveBlock(BlockLine.stripper)) {
    host.SendCommand(kCmRefreshAll);
    return;
  }
  // The name comes first: Cancel leaves the line, the beam and the document as they were.
  std::string proposed = DocumentState.documentPath;
  RemoveExtension(proposed);
  const std::optional<std::string> path =
      AskDocumentName(host, proposed + (kind == kReverseTurnAround ? "_Oreverse" : "_Creverse"));
  if (!path) return;
  RemakeLineReversed(lastOptic, kind);
  host.SendCommand(kCmToggleScheme);
  host.SendCommand(kCmToggleScheme);
  host.SendCommand(kCmRefreshAll);

  // The reversed line is another document: it keeps the new name even when the write fails, so
  // that no later Save writes it over the document it came from.
  DocumentState.documentPath = *path;
  DocumentState.unnamed = false;
  if (CmFileSave(host)) RememberDocumentName(host);
}
