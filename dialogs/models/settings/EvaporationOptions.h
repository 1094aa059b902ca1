#pragma once
// What the prefragment search and evaporation options dialog shows, enforces and stores: the
// dimension list, the channels that protected mode forces, the break-up floors, the live
// settings that Cancel puts back, and the messages of OK.

#include <array>
#include <string>

#include "dialogs/models/settings/SettingsSnapshot.h"
#include "settings/EvaporationSettings.h"

// Points of the evaporation distributions offered, in list order.
inline constexpr std::array<int, 7> kEvaporationDimensions{16, 32, 64, 128, 256, 512, 1024};
// The entry selected for a stored dimension: the first not smaller, else "32".
int EvaporationDimensionIndex(int points);

// The option keys of the eleven channels, in channel order (the labels of the boxes are the
// dialog's).
inline constexpr std::array<const char*, kEvaporationChannelCount> kEvaporationChannelKeys{
    "1n", "2n", "1p", "2p", "a", "d", "t", "3he", "Fis", "Brkup", "Gamma"};
// In protected mode every channel but d, t and 3He is forced: -1 free, else the forced value.
int ProtectedChannelValue(int channel);
// Sets the forced channels to their values (protected mode).
void ApplyProtectedChannels();

// The break-up limits as typed: temperatures [MeV] below 0.01 and a diffuseness below 0.001
// are raised to those floors before they are stored.
inline constexpr double kBreakupTemperatureFloor = 0.01;
inline constexpr double kBreakupDiffusenessFloor = 0.001;
void StoreBreakupParameters(double temperature050, double temperature150, double temperature250,
                            double diffuseness);

// Which controls take input.
bool OddEvenDeltasEnabled();         // manual mode with a state density above the equidistant one
bool TunnellingRadiusEnabled();      // tunnelling on, manual mode
bool BreakupParametersEnabled();     // break-up channel open
bool DissipationEnabled();           // fission channel open

// The live settings that Cancel puts back; the search method only in the full form.
SettingsSnapshot EvaporationCancelSnapshot(bool withSearchMethod);
// The three automatic barrier-radius coefficients, put back on Cancel of the automatic-mode
// dialog.
SettingsSnapshot AutoRadiusSnapshot();

// OK's information about a debugging dimension.
inline constexpr const char* kDimension16Message =
    "NP=16 is just for\n\rdebugging purposes!\n\rAplly 32 for calculations\n\rand higher";
inline constexpr const char* kDimension16Caption = "Dimension is equal to 16";
// The warning when one of the channels the cascade needs is closed.
inline constexpr const char* kNecessaryChannelMessage = "One of the  necessary channels (n,p,a) is turned off";
inline constexpr const char* kNecessaryChannelCaption = "You are in debug mode!";
bool NecessaryChannelClosed();
