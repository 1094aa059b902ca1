#pragma once
// Kinds of production mechanism (MechanismOptions.reaction) that menus and enablers follow.

#include "plot/chains/CrossSectionChains.h"

// Projectile fragmentation, the first of the mechanisms.
inline constexpr int kProjectileFragmentation = 0;
// The ISOL method: the setting fragment is the primary beam itself.
inline constexpr int kIsolMechanism = 8;

// Projectile fragmentation and the three abrasion-fission regions make a prefragment first.
constexpr bool HasPrefragment(int mechanism) { return mechanism == 0 || (mechanism >= 4 && mechanism <= 6); }

// IsFissionMechanism (the velocity plot becomes the fission TKE plot) is the cross-section
// plots' own.
