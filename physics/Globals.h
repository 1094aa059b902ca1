#pragma once
// Global objects of the calculation that the application shell creates at start-up and the
// physics reads. Each group has a reset to its fresh-start values, for the shell and for tests.

#include <string>

#include "physics/Cproj.h"
#include "physics/Creglage.h"

// Start-up stage counter: 0 before start-up, raised as the global objects, isotope files,
// settings and tables are created; shutdown frees in reverse order of the stages reached.
extern int StartupStage;

// Default number of points of distributions, samplers and slices (64 in a fresh start).
extern int NP;

// The nuclide the separator is tuned to, and the nucleus chosen for calculations
// (both 42S, fully stripped, in a fresh start).
extern Creglage SettingFragment;
extern Creglage CurrentNucleus;

// The primary beam: 48Ca20+ at 140 MeV/u and 1 pnA in a fresh start.
extern Cproj GlobalProjectile;

// The setting fragment, current nucleus and projectile of a fresh start (sized to the current
// settings record).
void ResetStartupNuclides();
// StartupStage 0, NP 64, and the setting fragment, current nucleus and projectile of a
// fresh start (sized to the current settings record).
void ResetPhysicsGlobals();
