#pragma once
// The calculation model lives in global objects, built in numbered stages at start-up and torn
// down in the reverse order of the stages reached (StartupStage, physics/Globals.h):
//   1 CreateGlobalObjects: settings records, the default line, result records
//   2 LoadIsotopeTables: the nuclide code tables of the chart
//   5 ReadProgramSettings (ProgramSettingsFile.h): program INI, mass object, barrier and decay
//     tables
//   6 SetStartupDefaults: the default option file and the start values
//   7 CreateDistributionObjects: samplers and fireballs
//   8 CreateSecondaryReactionObjects: the secondary-reaction tables
//   9 CreateChoiceTables
// The application shell calls them in this order (ModelStartup.h runs stages 2 to 9).

#include <string>

// Path of the current configuration file ("*" at start) and of the current option file.
extern std::string ConfigurationNameBuffer;
extern std::string OptionsNameBuffer;

// Stage 1.
void CreateGlobalObjects();
// Stage 2: 1, or -1 when the isotope table file cannot be read.
int LoadIsotopeTables();
// Stage 6.
void SetStartupDefaults();
// Stage 7, and its rebuildable half.
void CreateDistributionObjects();
void FreeDistributionObjects();
// Stage 8; withReactionObjects also the two secondary-reaction tables.
void CreateSecondaryReactionObjects(bool withReactionObjects);
void FreeSecondaryReactionObjects(bool withReactionObjects);
// Stage 9.
void CreateChoiceTables();

// At stage 9 or more: the groups marked "Make default" go into the default option file and the
// marks are cleared; a failure is told, and the marks are cleared then too, so that it is told
// once. The end of the run does it while the windows stand, before the teardown.
void WriteMarkedDefaultOptions();

// The teardown: at stage 9 or more the marked groups go to the default option file first
// (WriteMarkedDefaultOptions: nothing left when the end of the run wrote them); then everything
// made by the stages reached is freed, last stage first. StartupStage is 0 afterwards.
void ReleaseGlobalObjects();

// A new number of points of distributions: stored (NP and the distributions' default count),
// the calculations of the line reset, and the samplers, fireballs and secondary-reaction
// tables made so far rebuilt with it (the abrasion-fission regions stay). The stage stays.
void SetDistributionPoints(int points);
// Makes SetDistributionPoints the service through which the option and set-up readers change
// the number of points.
void InstallDistributionPointsService();
