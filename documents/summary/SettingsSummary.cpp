/*
 * Composes the heading lines from the beam, the separator line and the reaction settings.
 * FormatSettingsSummary picks one of two builders, and both go through the blocks behind the
 * stripper with ForEachBlockOfBeamLine, whose visitor appends to the text and returns false to end
 * the walk. Matter properties are reached through MatterBlock, whose null result covers a missing
 * block as well as one of another kind.
 */
#include "documents/summary/SettingsSummary.h"

#include "physics/ChargeStateRangeNote.h"
#include "physics/FormatText.h"
#include "physics/Globals.h"
#include "separator/BlockCible.h"
#include "separator/BlockLine.h"
#include "separator/BlockOptic.h"
#include "separator/BlockWalk.h"
#include "separator/LineAcceptance.h"
#include "settings/MechanismOptions.h"

namespace {

constexpr int kIsolMechanism = 8;
constexpr int kLettersListed = 26;        // block letters of the configuration before "..."
constexpr int kRigiditiesListed = 5;      // dipole rigidities before "...."
constexpr std::size_t kLine1Limit = 300;  // line 1 takes no further block once this long

// The available blocks after the stripper, up to and including the first Faraday cup.
template <typename Visit>
void ForEachBlockOfBeamLine(Visit visit) {
  if (!LineStripper()) return;
  for (BLOCK* b = NextActiveBlock(LineStripper()); b != nullptr; b = NextActiveBlock(b)) {
    if (IsBehindFaradayCup(b)) return;
    if (!visit(*b)) return;
  }
}

const BLOCK_Compound* MatterBlock(BLOCK* b) { return dynamic_cast<const BLOCK_Compound*>(b); }

// With charge states on: ";  Q-states: <note>" when the charge-state formula is used beyond
// its range for the beam at its energy in the target, else nothing.
std::string ChargeStateRangeOfTheBeam() {
  const BLOCK_Compound* target = MatterBlock(LineTarget());
  // A target of zero thickness counts as no target, as it does in BeamAndTargetLine.
  if (!MechanismOptions.chargeStateOption || !target || target->GetThickness() <= 0) return {};
  const std::string note = ChargeStateRangeNote(MechanismOptions.chargeStateFormula, GlobalProjectile,
                                                GlobalProjectile.GetEnergy(), target->GetMaterial());
  return note.empty() ? std::string() : ";  Q-states: " + note;
}

std::string BeamAndTargetLine(bool full) {
  std::string text;
  if (MechanismOptions.reaction == kIsolMechanism) {
    text = FormatText("Ion Source mode: U=%.2g KV", GlobalProjectile.GetSourceVoltage());
  } else {
    text = GlobalProjectile.GetNameWithEnergy(0);
    const BLOCK_Compound* target = MatterBlock(LineTarget());
    if (target && target->GetThickness() > 0) text += " + " + target->GetMaterial().GetName(3);
  }
  if (!full) return text;

  const BLOCK_Compound* stripper = MatterBlock(LineStripper());
  if (stripper && stripper->GetThickness() > 0) text += "," + stripper->GetMaterial().GetName(3);
  text += ";  Settings on " + SettingFragment.GetName(MechanismOptions.chargeStateOption ? 12 : 10);
  text += ChargeStateRangeOfTheBeam();
  text += ";  Config: ";
  int letters = 0;
  ForEachBlockOfBeamLine([&](BLOCK& b) {
    // Checked before the letter is added: exactly 26 blocks show without dots, and a 27th adds the
    // dots and ends the walk.
    if (letters == kLettersListed) {
      text += "...";
      return false;
    }
    text += b.GetLetter();
    ++letters;
    return true;
  });
  return text;
}

std::string AcceptanceAndWedgesLine(bool full) {
  std::string text = FormatText("dp/p=%.2f%% ", LineMomentumAcceptance());
  int wedges = 0;
  ForEachBlockOfBeamLine([&](BLOCK& b) {
    // The length is tested before an entry is added, so a line of 299 characters still takes one
    // whole name and may end above 300.
    if (text.size() >= kLine1Limit) return false;
    if (b.GetType() != kBlockWedge) return true;
    // The post-increment lets the first wedge open the list with its title, while later ones add a
    // comma.
    text += wedges++ == 0 ? "; Wedges: " : ", ";
    const BLOCK_Compound* wedge = MatterBlock(&b);
    text += wedge && wedge->GetThickness() > 0 ? wedge->GetMaterial().GetName(3) : "0";
    return true;
  });
  if (!full) return text;

  int dipoles = 0;
  ForEachBlockOfBeamLine([&](BLOCK& b) {
    // Wedges and dipoles share the one length limit, so a long wedge list can leave no room for
    // rigidities.
    if (text.size() >= kLine1Limit) return false;
    if (b.GetType() != kBlockDipole) return true;
    ++dipoles;
    // With seven dipoles, five rigidities are printed, the sixth adds the dots and the seventh
    // adds nothing.
    if (dipoles <= kRigiditiesListed) {
      text += dipoles == 1 ? "; Brho(Tm): " : ", ";
      auto* dipole = dynamic_cast<BLOCK_Optic*>(&b);
      text += FormatText("%.4f", dipole ? dipole->GetBrho() : 0.0);
    } else if (dipoles == kRigiditiesListed + 1) {
      text += "....";
    }
    return true;
  });
  return text;
}

}  // namespace

std::string FormatSettingsSummary(int line, bool full) {
  if (line == 0) return BeamAndTargetLine(full);
  if (line == 1) return AcceptanceAndWedgesLine(full);
  return {};
}
