#include "documents/commands/ReverseConfiguration.h"

#include <optional>
#include <string>
#include <vector>

#include "documents/commands/DocumentCommands.h"
#include "documents/commands/DocumentState.h"
#include "documents/setup/SetupDocument.h"
#include "physics/FormatText.h"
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
#include "separator/LayerThickness.h"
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
    // A layer crossed forwards is crossed backwards now, and the other way round.
    case kBlockWedge:
    case kBlockMaterial: {
      auto& layer = static_cast<BLOCK_Compound_CS&>(block);
      const int backwards = kind == kReverseTurnAround ? 1 : 2;
      layer.SetReverseMode(layer.GetReverseMode() > 0 ? 0 : backwards);
      NegateThickness(block);
      return true;
    }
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

// The energy of the setting fragment leaving the line [MeV/u]: at the rigidity and the charge
// of its last optical block. It is the beam of the reversed line.
double EnergyLeavingTheLine(BLOCK_Optic& lastOptic) {
  const int stageCharge = SettingFragment.GetStageCharge(lastOptic.GetSectionIndex());
  return EnergyFromBrho(lastOptic.GetBrho(), SettingFragment.GetIonMass(stageCharge), stageCharge);
}

// The stretch the reversal turns around: from the block after the stripper to the last optical
// block.
std::vector<BLOCK*> StretchToTurn(BLOCK_Optic* lastOptic) {
  std::vector<BLOCK*> stretch;
  for (BLOCK* block = NextActiveBlock(BlockLine.stripper); block; block = block->GetNext()) {
    stretch.push_back(block);
    if (block == lastOptic) break;
  }
  return stretch;
}

// The refusal of a reversal that would turn a layer too thick to be crossed backwards by the
// fragment leaving the line (separator/LayerThickness.h); none when every layer may be turned.
std::optional<std::string> LayerTooThickToTurn(BLOCK_Optic* lastOptic) {
  const double energy = EnergyLeavingTheLine(*lastOptic);
  for (BLOCK* block : StretchToTurn(lastOptic)) {
    // The layers crossed forwards, which the reversal turns to be crossed backwards.
    if (!IsReversibleLayer(*block) || IsCrossedBackwards(*block)) continue;
    const auto& layer = static_cast<const BLOCK_Compound&>(*block);
    const Compound& material = layer.GetMaterial();
    const double thickest = ThickestBackwardLayer(SettingFragment, energy, material);  // [mg/cm2]
    if (layer.GetThickness() <= thickest) continue;
    return "The line cannot be turned around: crossed backwards, \"" + block->GetName() + "\" (" +
           FormatText("%.4g", material.GetThickness()) + " " + material.GetUnitName(0) +
           ") would give back more energy than the fragment has leaving the line (" +
           FormatText("%.4g", energy) + " MeV/u of " + SettingFragment.GetName(0) +
           "). A layer crossed backwards gives back at most the energy of the beam: at most " +
           FormatText("%.4g", ThicknessInUnit(material, thickest, material.GetUnit())) + " " + material.GetUnitName(0) +
           " here.";
  }
  return std::nullopt;
}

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

  // The fragment at the end of the line becomes the beam of the reversed line.
  const double brho = lastOptic->GetBrho();
  const int stageCharge = SettingFragment.GetStageCharge(lastOptic->GetSectionIndex());
  const double energy = EnergyLeavingTheLine(*lastOptic);
  SettingFragment.SetQFromDouble(stageCharge);

  // The stretch, outside in.
  std::vector<BLOCK*> stretch = StretchToTurn(lastOptic);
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
  if (const std::optional<std::string> refusal = LayerTooThickToTurn(lastOptic)) {
    win::MessageBox(host.Owner(), *refusal, "Create reverse configuration", win::MB_OK | win::MB_ICONSTOP);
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
