/*
 * Drives the shared fireball model to describe how the setting fragment forms in the Friedman
 * picture. The model's reaction is refreshed first, since the search, the excitation energy and
 * the width follow from it, and without the prefragment option the fragment itself takes the
 * prefragment's place.
 */
#include "dialogs/models/settings/FriedmanSettings.h"

#include "models/MomentumWidthModels.h"
#include "models/PrefragmentModel.h"
#include "physics/FormatText.h"
#include "physics/Globals.h"
#include "physics/reactions/NuclideProperties.h"
#include "settings/MechanismOptions.h"

FriedmanReadouts ComputeFriedmanReadouts() {
  const Celement& fragment = SettingFragment;
  Celement nucleus(fragment);
  FriedmanReadouts r;
  r.prefragmentShown = MechanismOptions.friedmanPrefragment != 0;
  PrefragmentModel& fireball = VelocityFireballModel();
  if (!fireball.IsReactionCurrent()) fireball.SetReaction();
  double mass = fragment.GetAReal();
  if (r.prefragmentShown) {
    mass = fireball.PrefragmentSearch(fragment, &nucleus);
    r.prefragmentName = nucleus.GetName(0);
    r.prefragmentMass = FormatText("%.1f", mass);
  }
  double Qgg = FragmentQValue(nucleus);
  // The cast truncates: a prefragment mass of 45.9 is passed on as 45.
  double dS = fireball.PrefragmentExcitationEnergy(static_cast<int>(mass));
  // An unchanged projectile has lost no nucleons, so all three energies read 0.0.
  if (fragment.GetZ() == GlobalProjectile.GetZ() && fragment.GetAInt() == GlobalProjectile.GetAInt())
    Qgg = dS = 0;
  r.energies = {FormatText("%.1f", Qgg), FormatText("%.1f", dS), FormatText("%.1f", Qgg + dS)};
  r.width = FormatText("%.1f", IntrinsicMomentumWidth(fragment, kMomentumFriedman, true, false));
  return r;
}
