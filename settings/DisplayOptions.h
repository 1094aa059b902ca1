#pragma once
// The display settings that the calculation core reads: how times of flight are shown.

struct DisplayOptionsRecord {
  // 1: times of flight are folded into the RF period of the primary beam (shown as RF
  // phase); 0: plain times.
  int timeDisplay = 0;
  // The time-of-flight delay [ns] ("Shift of TOF" of the plot options, set-up document "Shift
  // of TOF for RF"): added to a time of flight before it is folded into the RF period; 0 when a
  // new line is made.
  double rfTimeOffset = 0.0;
};

inline constexpr int kTimeDisplayRFPhase = 1;

extern DisplayOptionsRecord DisplayOptions;

// Back to the values of a fresh start.
void ResetDisplayOptions();
