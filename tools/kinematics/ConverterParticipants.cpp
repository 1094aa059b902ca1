/*
 * Keeps the four participants of a two-body reaction consistent while single ones are replaced.
 * The nucleus setters go through UpdateResidual, which recomposes D and ends in ShowValues, where
 * Q is computed; a new excitation changes no nucleus and goes straight to ShowValues. The mass
 * excesses are cached, so they must be refreshed before ShowValues runs. Load copies the finished
 * state into the caller's reaction object.
 */
#include "tools/kinematics/ConverterParticipants.h"

#include "numerics/ScopedValue.h"
#include "physics/FormatText.h"
#include "physics/Globals.h"
#include "physics/MassModel.h"
#include "physics/NumberText.h"
#include "physics/reactions/LineTarget.h"
#include "physics/reactions/ReactionProducts.h"
#include "tools/kinematics/KinematicsCalculatorIds.h"

namespace {

constexpr int kTablePoints = 1000;

Celement TargetNucleus() {
  const Compound* material = LineTargetMaterial();
  Celement nucleus = material ? Celement(*material) : Celement(4, 5);
  nucleus.SetElementFlag(0);
  nucleus.Set(nucleus.GetZ(), nucleus.GetN(), nucleus.GetZ());
  return nucleus;
}

}  // namespace

// The residual starts as a copy of the target, which relies on target being declared before
// residual in the class.
ConverterParticipants::ConverterParticipants()
    : beam(GlobalProjectile), target(TargetNucleus()), fragment(SettingFragment), residual(target) {
  beam.SetElementFlag(0);
  fragment.SetElementFlag(0);
  residual.SetElementFlag(0);
  for (int i = 0; i < 4; ++i) RefreshMassExcess(i);
}

void ConverterParticipants::RefreshMassExcess(int participant) {
  const Celement* nuclide[4] = {&beam, &target, &fragment, &residual};
  double error = 0;
  // An empty nuclide, Z = N = 0, stands for a gamma and gets 0 without a mass lookup.
  massExcess[participant] =
      nuclide[participant]->IsEmpty() ? 0 : GetNuclideMassExcess(*nuclide[participant], error, 0);
}

void ConverterParticipants::UpdateResidual(KinematicsView& view) {
  // SetBeam leaves the mass excess of the beam to this call, whereas the target and fragment
  // setters refresh their own.
  RefreshMassExcess(0);
  // With (Z, N) of (8, 10) on (4, 5) and a fragment (6, 10), the residual is (6, 5). A fragment
  // with Z = 13 would give Z = -1 and lead to the elastic fallback, which replaces the chosen
  // fragment.
  const int Z = beam.GetZ() + target.GetZ() - fragment.GetZ();
  const int N = beam.GetN() + target.GetN() - fragment.GetN();
  if (Z >= 0 && Z <= 200 && N >= 0 && N <= 500) {
    residual = Celement(Z, N, Z, 0);
    RefreshMassExcess(3);
  } else {
    fragment = beam;
    fragment.SetElementFlag(0);
    residual = target;
    RefreshMassExcess(2);
    RefreshMassExcess(3);
  }
  ShowValues(view);
}

void ConverterParticipants::ShowValues(KinematicsView& view) {
  const Celement* nuclide[4] = {&beam, &target, &fragment, &residual};
  for (int i = 0; i < 4; ++i) {
    view.Text(kIdName[i], nuclide[i]->GetName(0));
    view.Text(kIdMassExcess[i], ShownNumber("%.2f", massExcess[i]));
  }
  view.Text(kIdConverterBeamEnergy, FormatText("%.1f MeV/u", beam.GetEnergy()));
  qValue = massExcess[0] + excitation[0] + massExcess[1] + excitation[1] - massExcess[2] -
           excitation[2] - massExcess[3] - excitation[3];
  view.Text(kIdQValue, FormatText("Q-value =  %.2f MeV", qValue));
}

void ConverterParticipants::SetBeam(const Cproj& nucleus, KinematicsView& view) {
  beam = nucleus;
  beam.SetElementFlag(0);
  UpdateResidual(view);
}

void ConverterParticipants::SetTarget(const Celement& nucleus, KinematicsView& view) {
  target = nucleus;
  target.SetElementFlag(0);
  RefreshMassExcess(1);
  UpdateResidual(view);
}

void ConverterParticipants::SetFragment(const Celement& nucleus, KinematicsView& view) {
  fragment = nucleus;
  fragment.SetElementFlag(0);
  RefreshMassExcess(2);
  UpdateResidual(view);
}

void ConverterParticipants::SetExcitation(int participant, double energy, KinematicsView& view) {
  excitation[participant] = energy;
  ShowValues(view);
}

void ConverterParticipants::Load(ReactionCinematiqueDistribution& reaction) const {
  // NP is changed only while the reaction object is built and assigned; the guard then puts the
  // earlier value back.
  ScopedValue<int> points(NP, kTablePoints);
  reaction.Assign(ReactionCinematiqueDistribution(beam.GetEnergy(), beam, target, fragment,
                                                  residual, excitation[0], excitation[1],
                                                  excitation[2], excitation[3], false));
}
