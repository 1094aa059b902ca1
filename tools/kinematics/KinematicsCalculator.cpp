// The reaction state of the kinematics calculator: participants, residual composition, Q
// values, the kinematics object and the texts and states that follow from them.
#include "physics/NumberText.h"
#include "tools/kinematics/KinematicsCalculator.h"

#include <algorithm>

#include "models/ProductionTarget.h"
#include "models/fusion/FusionTable.h"
#include "numerics/ScopedValue.h"
#include "physics/FormatText.h"
#include "physics/Globals.h"
#include "physics/Kinematics.h"
#include "physics/MassModel.h"
#include "physics/matter/RangeEnergy.h"
#include "physics/reactions/LineTarget.h"
#include "settings/MechanismOptions.h"
#include "tools/kinematics/KinematicsCalculatorIds.h"

namespace {

constexpr double kFineStructure = 0.007297352521;
constexpr int kKinematicsPoints = 1000;     // CM-angle intervals of the kinematics tables
constexpr double kGammaZeroQ = 0.00108;     // [MeV] a gamma at or below this has no energy
constexpr double kSmallestExcitation = 0.0009;  // [MeV] of A when D is a gamma
constexpr int kMechanismFusionFission = 2;
constexpr int kMechanismTwoBody = 7;
constexpr double kFusionBeamIntensity = 100000;  // [pps] of the compound-nucleus beam

Compound TargetMaterialCopy() {
  const Compound* line = LineTargetMaterial();
  Compound material = line ? *line : Compound(4, 0.1, kMicron);
  material.EnableMixture();
  material.SetThicknessInUnit(0.1, kMicron);
  return material;
}

// NuclideOf(0, 1) is the neutron and NuclideOf(0, 0) the empty nuclide that stands for a gamma.
Celement NuclideOf(int Z, int N) {
  Celement nucleus(Z, N, Z, 0);
  return nucleus;
}

}  // namespace

// Sets up the participants without touching a view or building the kinematics object, which first
// appears when ComposeResidual reaches RebuildKinematics. The order matters: the beam may be
// replaced twice, by the compound nucleus or by a light particle, before the reaction kind, the
// fragment and the mass excesses are derived from it.
KinematicsCalculator::KinematicsCalculator(int mechanism)
    : beam(GlobalProjectile),
      material(TargetMaterialCopy()),
      target(material),
      fragment(0, 0),
      residual(0, 0) {
  // Fusion-fission, mechanism 2, falls in this range as well, so it opens as a breakup of the
  // compound nucleus.
  breakupFromMechanism = mechanism >= 2 && mechanism <= 6;
  twoBodyFromMechanism = mechanism == kMechanismTwoBody;
  target.SetElementFlag(0);
  target.Set(target.GetZ(), target.GetN(), target.GetZ());
  if (mechanism == kMechanismFusionFission && IsHeavyIonBeam()) {
    beam.AssignNuclide(FusionCompoundNucleus());
    beam.SetIntensity(kFusionBeamIntensity, kIntensityPps);
    ComputeFusionThroughTarget();
    const FusionTableValues& entrance = FusionTableRows[kFusionEntrance];
    // The compound nucleus carries the beam's kinetic energy less the part available in the centre
    // of mass, divided by its own mass. For a projectile of mass 40 at 5 MeV/u on a target of mass
    // 10, 200 MeV less 40 MeV leaves 160 MeV, or 3.2 MeV/u for mass 50. The beam must already be
    // the compound nucleus here, since its mass is the divisor.
    beam.SetEnergy((GlobalProjectile.GetBareIonMass() * entrance[kFusionBeamEnergy] -
                    entrance[kFusionCmEnergy]) /
                   beam.GetBareIonMass());
    excitation[0] = entrance[kFusionExcitationEnergy];
  }
  // A neutron or gamma beam kept from the last opening is the beam particle again.
  if (!IsHeavyIonBeam()) AssignBeamParticle(KinematicsSettings.beamParticle);
  beam.SetElementFlag(0);
  int kind = twoBodyFromMechanism   ? kKindTwoBody
             : breakupFromMechanism ? kKindBreakup
                                    : kKindScattering;
  if (!IsHeavyIonBeam() && kind == kKindBreakup) kind = kKindTwoBody;  // no breakup of a light beam
  fragment = (kind == kKindScattering) ? Celement(beam) : Celement(SettingFragment);
  fragment.SetElementFlag(0);
  // The target is only a starting value; ComposeResidual works out the real residual.
  residual = target;
  // The kind is kept in the shared settings, where the other methods read it, and not in a member
  // of this object.
  KinematicsSettings.reactionKind = kind;
  for (int i = 0; i < 4; ++i) {
    const Celement* nuclide[4] = {&beam, &target, &fragment, &residual};
    massExcess[i] = MassExcessOf(*nuclide[i]);
  }
  // The lower limit keeps the division below finite for a beam without energy.
  const double beta = std::max(BetaFromEnergy(beam.GetEnergy()), 1e-5);
  // The corrections start switched on when Z1 * Z2 * alpha / beta is small. Protons on protons at
  // beta 0.1 give about 0.073 and switch them on; Z = 8 on Z = 4 at beta 0.5 gives about 0.47 and
  // does not.
  mott = beam.GetZ() * target.GetZ() * kFineStructure / beta < 0.2;
}

double KinematicsCalculator::MassExcessOf(const Celement& nuclide) const {
  if (nuclide.IsEmpty()) return 0;
  double error = 0;
  return GetNuclideMassExcess(nuclide, error, 0);
}

// Returns the thickness still ahead of the products. RebuildKinematics subtracts it from the full
// thickness to get what the beam crossed before reacting: at the middle of 10 mg/cm2 both parts
// are 5, and at the exit nothing remains ahead.
double KinematicsCalculator::ThicknessAfterReactionPlace() const {
  const double full = material.GetBeamThicknessMgCm2();
  switch (KinematicsSettings.reactionPlace) {
    case kPlaceEntrance: return full;
    case kPlaceMiddle: return full / 2;
    default: return 0;
  }
}

// Writes the stored settings and the starting excitations only; names, Q value and solved
// quantities come later from UpdateDisplay.
void KinematicsCalculator::FillInitialView(KinematicsView& view) const {
  const KinematicsCalculatorSettings& s = KinematicsSettings;
  // Both CM angles come before the laboratory ones, and angleInput is an index into this same
  // order.
  const double angles[4] = {s.cmAngle[0], s.cmAngle[1], s.labAngle[0], s.labAngle[1]};
  for (int i = 0; i < 4; ++i) view.Text(kIdAngle[i], ShownNumber("%.2f", angles[i]));
  for (int side = 0; side < 2; ++side) {
    view.Text(kIdMonitorDistance[side], ShownNumber("%.2f", s.monitorDistance[side]));
    view.Text(kIdMonitorWidth[side], ShownNumber("%.2f", s.monitorWidth[side]));
    view.Text(kIdMonitorHeight[side], ShownNumber("%.2f", s.monitorHeight[side]));
  }
  view.Text(kIdExcitation[0], ShownNumber("%.2f", excitation[0]));
  view.Text(kIdExcitation[1], ShownNumber("%.2f", excitation[1]));
  view.Text(kIdExcitation[2], "0");
  view.Text(kIdExcitation[3], "0");
  view.Text(kIdInputCrossSection, "100");
  view.Enable(kIdResidualButton, false);
  view.Check(kIdMott, mott);
  for (int i = 0; i < 4; ++i) {
    view.Check(kIdAngleRadio[i], i == s.angleInput);
    // Only the angle chosen as input can be typed.
    view.Writable(kIdAngle[i], i == s.angleInput);
  }
  for (int i = 0; i < 2; ++i) {
    view.Check(kIdSearchRadio[i], i == s.searchDirection);
    view.Check(kIdPlotEnergyRadio[i], i == s.plotEnergyOption);
  }
  for (int i = 0; i < 3; ++i) {
    view.Check(kIdBeamRadio[i], i == s.beamParticle);
    view.Check(kIdPlaceRadio[i], i == s.reactionPlace);
    view.Check(kIdKindRadio[i], i == s.reactionKind);
  }
  ShowBeamParticle(view);
}

void KinematicsCalculator::SetBeam(const Cproj& nucleus, KinematicsView& view) {
  beam = nucleus;
  beam.SetElementFlag(0);
  // The mass excess of the beam is not set here because ComposeResidual renews it on each call.
  ComposeResidual(view);
}

void KinematicsCalculator::SetTargetMaterial(const Compound& layer, KinematicsView& view) {
  material = layer;
  target.SetFromCompound(material);
  target.SetElementFlag(0);
  // In a breakup the target takes no part in the Q value, so its mass excess must not be filled in
  // again.
  if (KinematicsSettings.reactionKind != kKindBreakup) massExcess[1] = MassExcessOf(target);
  ComposeResidual(view);
}

void KinematicsCalculator::SetFragment(const Celement& nucleus, KinematicsView& view) {
  fragment = nucleus;
  fragment.SetElementFlag(0);
  massExcess[2] = MassExcessOf(fragment);
  // For scattering the new fragment does not last, since ComposeResidual replaces it with the
  // beam.
  ComposeResidual(view);
}

void KinematicsCalculator::SetReactionKind(int kind, KinematicsView& view) {
  // Stored first, because ComposeResidual and the display read the kind from the settings.
  KinematicsSettings.reactionKind = kind;
  view.Enable(kIdFragmentButton, kind != kKindScattering);
  view.Show(kIdInputCrossSection, !IsRutherford());
  view.Show(kIdCmCrossSection[0], IsRutherford());
  view.Enable(kIdExcitation[1], kind != kKindBreakup);
  view.Show(kIdMott, kind == kKindScattering);
  view.Show(kIdMottHelp, kind == kKindScattering);
  if (kind == kKindBreakup) {
    view.Text(kIdExcitation[1], " ");
    view.Text(kIdMassExcess[1], " ");
    // Zero for both terms takes the target out of the Q value, which is computed by one formula
    // for every kind.
    massExcess[1] = excitation[1] = 0;
    // A flag for one pass: it makes the next ComposeResidual refuse a fragment equal to the beam
    // and choose a neutron removal instead, and that call clears it.
    breakupJustChosen = true;
  } else {
    // Restores what choosing breakup had set to zero; the excitation of the target is not brought
    // back and shows as 0 after a breakup.
    massExcess[1] = MassExcessOf(target);
    view.Text(kIdExcitation[1], ShownNumber("%.2f", excitation[1]));
  }
  ComposeResidual(view);
}

// Derives D from the other participants and corrects C where the pair is impossible, then rebuilds
// the kinematics and the display. Changes of beam, target, fragment or reaction kind all end here,
// so the steps below see a consistent set.
void KinematicsCalculator::ComposeResidual(KinematicsView& view) {
  const int kind = KinematicsSettings.reactionKind;
  massExcess[0] = MassExcessOf(beam);
  if (kind == kKindScattering) {
    fragment = beam;
    residual = target;
    // Copied rather than looked up, so the mass excess of the target must be up to date before a
    // scattering is composed.
    massExcess[2] = massExcess[0];
    massExcess[3] = massExcess[1];
  } else {
    // Without the target this is the breakup balance; the target is added for a two-body reaction.
    // A beam (8, 10) with a fragment (6, 10) leaves (2, 0) in a breakup, and (6, 5) on a target
    // (4, 5).
    int Z = beam.GetZ() - fragment.GetZ();
    int N = beam.GetN() - fragment.GetN();
    if (kind != kKindBreakup) {
      Z += target.GetZ();
      N += target.GetN();
    }
    // An empty residual means a gamma. It is accepted only in a breakup that was not chosen just
    // now, where the user has picked the beam nucleus itself as the fragment.
    const bool nothingLeft = Z == 0 && N == 0;
    const bool rejected = Z < 0 || Z > 200 || N < 0 || N > 500 ||
                          (nothingLeft && (breakupJustChosen || kind != kKindBreakup));
    if (rejected) {
      if (kind == kKindBreakup) {
        // The default breakup removes one neutron: a beam (8, 10) becomes (8, 9) plus a neutron.
        fragment = NuclideOf(beam.GetZ(), beam.GetN() - 1);
        residual = NuclideOf(0, 1);
      } else {
        fragment = beam;
        residual = target;
      }
      // The fallback has just replaced C, so the value stored for the earlier fragment no longer
      // applies.
      massExcess[2] = MassExcessOf(fragment);
    } else {
      residual = NuclideOf(Z, N);
    }
    massExcess[3] = MassExcessOf(residual);
  }
  fragment.SetElementFlag(0);
  residual.SetElementFlag(0);
  RebuildKinematics(view);
  breakupJustChosen = false;
}

// Makes a new kinematics object for the present participants, at the energy the beam has where the
// reaction takes place, and passes on to UpdateDisplay. It must run again after any change of
// beam, layer, place of reaction or excitation, as the object receives these values when it is
// constructed.
void KinematicsCalculator::RebuildKinematics(KinematicsView& view) {
  kinematics.reset();
  if (IsHeavyIonBeam()) {
    const double depth = material.GetBeamThicknessMgCm2() - ThicknessAfterReactionPlace();
    // With the reaction at the entrance the depth is 0 and the beam energy is used without an
    // energy-loss calculation.
    reactionEnergy = depth > 0 ? EnergyAfterThickness(beam, beam.GetEnergy(), material, depth)
                               : beam.GetEnergy();
  } else {
    // Neutrons and gammas are given no energy loss, so the energy from the settings holds at any
    // depth.
    reactionEnergy = KinematicsSettings.lightBeamEnergy;
  }
  projectileStopped = reactionEnergy <= 0;
  {
    // The block limits the changed NP to the construction of the object.
    ScopedValue<int> points(NP, kKinematicsPoints);
    kinematics = std::make_unique<ReactionCinematiqueDistribution>(
        reactionEnergy, beam, target, fragment, residual, excitation[0], excitation[1],
        excitation[2], excitation[3], KinematicsSettings.reactionKind == kKindBreakup);
  }
  // A new object knows nothing of earlier choices, so the corrections and the spin are given to it
  // again. A negative beamSpin means that none has been chosen.
  kinematics->SetCorrections(mott);
  if (beamSpin >= 0) kinematics->SetBeamSpin(beamSpin);
  UpdateDisplay(view);
}

// Derives the Q value, the allowed plots and the messages from the current state and writes them
// to the view. The order counts: the Mott choice is settled first, a gamma residual adjusts the
// excitations before Q is formed, and Q must be known before the conditions and the optimum Q. The
// kinematics object may be absent, and the parts that need it are then left out.
void KinematicsCalculator::UpdateDisplay(KinematicsView& view) {
  const KinematicsCalculatorSettings& s = KinematicsSettings;
  const int kind = s.reactionKind;
  const bool heavyIon = IsHeavyIonBeam();
  const bool gammaD = IsGammaResidual();
  const bool sameNuclide = beam.IsSameNuclide(target);

  // Spin lists and the Mott box.
  const bool mottScattering = kinematics && kinematics->IsIdenticalPair();
  view.Show(kIdSpinLabel, mottScattering);
  // An even mass number goes with integer spins and an odd one with half-integer spins, so only
  // one of the two lists appears.
  view.Show(kIdSpinInteger, mottScattering && beam.GetAInt() % 2 == 0);
  view.Show(kIdSpinHalfInteger, mottScattering && beam.GetAInt() % 2 != 0);
  if (kind == kKindScattering) {
    // The corrections apply to identical nuclei, so any other pair loses the tick as well as the
    // use of the box.
    const bool mottAllowed = sameNuclide && heavyIon;
    view.Enable(kIdMott, mottAllowed);
    if (!mottAllowed && mott) {
      mott = false;
      view.Check(kIdMott, false);
      if (kinematics) kinematics->SetCorrections(false);  // the box and the kinematics agree
    }
  }

  // Names and mass excesses.
  view.Text(kIdName[0], s.beamParticle == kBeamGamma ? "gamma" : beam.GetName(0));
  view.Text(kIdName[1], target.GetName(0));
  view.Text(kIdName[2], fragment.GetName(0));
  view.Text(kIdName[3], residual.GetName(0));
  view.Text(kIdMassExcess[0], ShownNumber("%.2f", massExcess[0]));
  if (kind != kKindBreakup) view.Text(kIdMassExcess[1], ShownNumber("%.2f", massExcess[1]));
  view.Text(kIdMassExcess[2], ShownNumber("%.2f", massExcess[2]));
  view.Show(kIdMassExcess[2], !fragment.IsEmpty());
  view.Show(kIdExcitation[2], fragment.GetZ() >= 1);
  const char* residualLabel = gammaD ? "gamma (D)" : "residual (D)";
  view.Text(kIdResidualLabels[0], residualLabel);
  view.Text(kIdResidualLabels[1], residualLabel);
  // For a gamma the mass excess field serves as a caption, and the excitation field beside it
  // shows the gamma energy.
  view.Text(kIdMassExcess[3], gammaD ? "energy=" : ShownNumber("%.2f", massExcess[3]));

  // Beam and target texts.
  if (heavyIon) {
    view.Text(kIdLightBeamEnergy, FormatText("%.1f MeV/u", beam.GetEnergy()));
    view.Text(kIdLightBeamIntensity, beam.FormatIntensity());
  }
  view.Text(kIdTargetThickness, material.GetName(1));

  // Q value; a gamma residual carries Q as its energy.
  if (gammaD) {
    excitation[3] = 0;
    // Raised before Q is computed, so that a gamma from an unexcited beam nucleus starts with Q =
    // 0.0009 MeV. That is below kGammaZeroQ, so the zero-energy message appears; with 2 MeV of
    // excitation Q and the gamma energy are 2 MeV.
    excitation[0] = std::max(excitation[0], kSmallestExcitation);
  }
  // Entrance side minus exit side. Excitation of A or B raises Q, and excitation of C or D lowers
  // it.
  qValue = massExcess[0] + excitation[0] + massExcess[1] + excitation[1] - massExcess[2] -
           excitation[2] - massExcess[3] - excitation[3];
  if (gammaD) view.Text(kIdExcitation[3], FormatText("%.3f", qValue));
  view.Text(kIdQValue, FormatText("Q_value =  %+.2f MeV", qValue));
  view.Writable(kIdExcitation[3], residual.GetZ() >= 1);

  // Conditions.
  const double cmEnergy = kinematics ? kinematics->GetCmKineticEnergy() : 0;
  const bool gammaZero = gammaD && qValue <= kGammaZeroQ;
  const bool breakupNegative = kind == kKindBreakup && qValue < 0;
  // The energy in the centre of mass has to cover a negative Q: 1.5 MeV with Q = -2 MeV is not
  // enough. This only brings up a message and does not block the plots.
  const bool lightBeamNegative = !heavyIon && cmEnergy + qValue < 0;
  kinematicsPlotsAllowed = !breakupNegative && !gammaZero;
  fragmentPlotAllowed = (kind == kKindBreakup && qValue >= 0 && !gammaD) || kind == kKindTwoBody;
  view.Enable(kIdKinematicsPlots, kinematicsPlotsAllowed);
  view.Enable(kIdFragmentPlot, fragmentPlotAllowed);
  view.Show(kIdRutherfordPlot, heavyIon || kind != kKindScattering);
  // One button serves two purposes: it opens the cross-section converter for a two-body reaction,
  // and the Rutherford plot for a scattering only while Q is zero.
  view.Enable(kIdRutherfordPlot,
              kind == kKindTwoBody || (kind == kKindScattering && qValue == 0));
  view.Caption(kIdRutherfordPlot, kind == kKindTwoBody ? "Diff.CS converter" : "Rutherford plot");
  view.Show(kIdMsgGammaZero, gammaZero);

  if (kinematics) {
    // Target density and beam intensity are handed over before SolveKinematics, so that it works
    // with the current values.
    kinematics->SetArealDensity(material.GetAtomsPerMillibarn());
    kinematics->SetBeamIntensity(heavyIon ? beam.GetIntensity(kIntensityPps)
                                          : s.lightBeamIntensity);
    for (int side = 0; side < 2; ++side) {
      maxLabAngle[side] = kinematics->GetMaxLabAngle(side);
      cmAngleAtMaxLab[side] = kinematics->GetCmAngleAtMaxLab(side);
      view.Text(kIdMaxAngle[side], FormatText("%.2f", maxLabAngle[side]));
    }
    view.Text(kIdCmEnergy, FormatText("E(CM) = %.2f MeV", cmEnergy));
    SolveKinematics(view);
  }
  view.Show(kIdMsgNegativeQ, breakupNegative);

  // Kept as a member because SplitExcitation uses it to tell whether excessOverOptimum belongs to
  // the present reaction.
  qOptimumVisible = kind == kKindTwoBody && heavyIon;
  view.Show(kIdQOptimum, qOptimumVisible);
  view.Show(kIdQOptimumHelp, qOptimumVisible);
  view.Show(kIdSplitExcitation, qOptimumVisible);
  if (qOptimumVisible) {
    // The lower limit of 1 avoids a division by zero for a neutral partner. With charges 8 and 4
    // going in and 6 and 6 coming out, the products are 32 and 36, so 40 MeV in the centre of mass
    // gives an optimum Q of +5 MeV.
    const double in = std::max(beam.GetZAsReal() * target.GetZAsReal(), 1.0);
    const double out = std::max(fragment.GetZAsReal() * residual.GetZAsReal(), 1.0);
    qOptimum = (out - in) / in * cmEnergy;
    excessOverOptimum = qValue - qOptimum;
    view.Text(kIdQOptimum,
              FormatText("Q_opt= %+.1f  &&  Ex= %+.1f MeV", qOptimum, excessOverOptimum));
  }
  view.Show(kIdCmEnergy, kind != kKindBreakup);
  view.Show(kIdMsgLightBeamNegative, lightBeamNegative);
}

void KinematicsCalculator::AssignBeamParticle(int particle) {
  switch (particle) {
    case kBeamHeavyIon: beam.AssignNuclide(GlobalProjectile); break;
    case kBeamNeutron: beam.AssignNuclide(NuclideOf(0, 1)); break;
    // The empty nuclide stands for the gamma beam, and its mass excess becomes 0 below.
    default: beam.AssignNuclide(NuclideOf(0, 0)); break;
  }
  beam.SetElementFlag(0);
  massExcess[0] = MassExcessOf(beam);
}

void KinematicsCalculator::ShowBeamParticle(KinematicsView& view) const {
  const KinematicsCalculatorSettings& s = KinematicsSettings;
  const int particle = s.beamParticle;
  const bool heavyIon = IsHeavyIonBeam();
  view.Enable(kIdBeamButton, heavyIon);
  view.Show(kIdMassExcess[0], particle != kBeamGamma);
  view.Show(kIdExcitation[0], heavyIon);
  view.Writable(kIdLightBeamEnergy, !heavyIon);
  view.Writable(kIdLightBeamIntensity, !heavyIon);
  // Indexed by the beam particle, so the captions must stay in the order of those codes: heavy
  // ion, neutron, gamma.
  const char* energyCaption[3] = {"Beam energy =", "n-energy (MeV) =", "g-energy (MeV) ="};
  view.Caption(kIdBeamEnergyButton, energyCaption[particle]);
  view.Caption(kIdIntensityButton, heavyIon ? "Intensity =" : "Intensity (cps) =");
  view.Enable(kIdKindRadio[kKindBreakup], heavyIon);
  // For a heavy ion the same two fields are filled by UpdateDisplay from the beam itself.
  if (!heavyIon) {
    view.Text(kIdLightBeamEnergy, ShownNumber("%.3f", s.lightBeamEnergy));
    view.Text(kIdLightBeamIntensity, FormatText("%.2e", s.lightBeamIntensity));
  }
}

void KinematicsCalculator::SetBeamParticle(int particle, KinematicsView& view) {
  KinematicsCalculatorSettings& s = KinematicsSettings;
  // Stored before the calls below, since ShowBeamParticle takes the particle from the settings.
  s.beamParticle = particle;
  const bool heavyIon = particle == kBeamHeavyIon;
  AssignBeamParticle(particle);
  ShowBeamParticle(view);
  // Excitations entered for the previous beam are dropped, in the array and in the fields alike.
  excitation.fill(0);
  for (int id : kIdExcitation) view.Text(id, "0");
  if (!heavyIon && s.reactionKind == kKindBreakup) {
    view.Check(kIdKindRadio[kKindBreakup], false);
    view.Check(kIdKindRadio[kKindTwoBody], true);
    // A light beam has no breakup, so the kind moves to two-body. SetReactionKind ends in
    // ComposeResidual itself, hence the return.
    SetReactionKind(kKindTwoBody, view);
    return;
  }
  // After a neutron or gamma beam the fragment may be neutral, for instance as a copy of that beam
  // in a scattering, so it gets the starting choice of the constructor again.
  if (heavyIon && fragment.GetZ() < 1) {
    fragment = (breakupFromMechanism || twoBodyFromMechanism) ? Celement(SettingFragment)
                                                               : Celement(beam);
    fragment.SetElementFlag(0);
  }
  ComposeResidual(view);
}

// Shares the energy above the optimum Q between C and D in proportion to their masses: 8 MeV over
// masses 30 and 10 gives 6 and 2 MeV. A negative excess counts as 0. Only the two text fields
// change here, not the excitation array.
void KinematicsCalculator::SplitExcitation(KinematicsView& view) const {
  if (!qOptimumVisible) return;
  const double shared = std::max(excessOverOptimum, 0.0);
  const double aC = fragment.GetAReal();
  const double aD = residual.GetAReal();
  view.Text(kIdExcitation[2], FormatText("%.3f", aC * shared / (aC + aD)));
  view.Text(kIdExcitation[3], FormatText("%.3f", aD * shared / (aC + aD)));
}

void KinematicsCalculator::SetAngleInput(int input, KinematicsView& view) {
  KinematicsSettings.angleInput = input;
  for (int i = 0; i < 4; ++i) view.Writable(kIdAngle[i], i == input);
  SolveKinematics(view);
}

void KinematicsCalculator::SetBeamSpin(double spin, KinematicsView& view) {
  if (!kinematics) return;
  // Remembered as well as passed on, so that RebuildKinematics can give the spin to the next
  // object. Without a kinematics object the choice is not kept.
  beamSpin = spin;
  kinematics->SetBeamSpin(spin);
  SolveKinematics(view);
}
