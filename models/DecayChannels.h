#pragma once
// The eleven decay channels of the de-excitation cascade, in the order of their switches
// (EvaporationChannel of the evaporation settings): the emitted particle's Z and N and the
// weight of the particle-channel width prefactor.

#include <array>
#include <string>

#include "settings/EvaporationSettings.h"

struct DeexcitationChannel {
  const char* key;  // option-file key of the channel switch, also the channel's label
  int z;            // emitted particle: protons
  int n;            // emitted particle: neutrons
  double weight;    // factor of the particle-channel width prefactor
};

inline constexpr std::array<DeexcitationChannel, kEvaporationChannelCount> kDecayChannels{{
    {"1n", 0, 1, 2},
    {"2n", 0, 2, 2},
    {"1p", 1, 0, 2},
    {"2p", 2, 0, 2},
    {"a", 2, 2, 1},
    {"d", 1, 1, 2},
    {"t", 1, 2, 2},
    {"3he", 2, 1, 2},
    {"Fis", 0, 0, 1},
    {"Brkup", 0, 0, 1},
    {"Gamma", 0, 0, 1},
}};

// Channels 0 to 7 emit a particle; 8 is fission, 9 break-up, 10 gamma emission.
inline constexpr int kParticleChannelCount = 8;
inline constexpr bool IsParticleChannel(int channel) {
  return channel >= 0 && channel < kParticleChannelCount;
}

// Whether the evaporation settings switch the channel on.
bool IsChannelOn(int channel);

// The eleven switches as "1" or "0", with a blank before the fifth and the ninth digit
// ("1010 1000 110" for the defaults), as the settings summary line prints them.
std::string ChannelSwitchText();
