#pragma once
// The four gates of the Monte Carlo transmission and the integers of its selection plot.
// A gate passes events whose quantity of the given kind lies between its bounds; its
// component names up to three blocks ("%c%d": block letter and number among blocks of that
// letter) that the quantity is taken at. Plain records shared by every part of the program.

#include <array>
#include <cstdint>
#include <string>

class BLOCK;

inline constexpr int kMCGateCount = 4;
inline constexpr int kMCGateKinds = 32;                // kinds 0 to 31
inline constexpr int kMCGateBlockWords = 3;            // RF/TOF start/stop blocks
inline constexpr std::size_t kMCGateWordCapacity = 5;  // characters of a block word

struct MCGateComponent {
  int mode = 0;
  int rfFlag = 0;
  std::array<std::string, kMCGateBlockWords> blockWords;
  std::array<BLOCK*, kMCGateBlockWords> blocks{};  // resolved from the words, null: none
};

struct MCGate {
  std::uint8_t inUse = 0;
  int kind = 0;
  double lower = 0.0;
  double upper = 0.0;
  MCGateComponent component;
};

inline std::array<MCGate, kMCGateCount> MCGates;

// Integers of the Monte Carlo selection plot (set-up document section "MC_options").
struct MCSelectionPlotSettingsRecord {
  int xSelection = 0;   // "dXsel"
  int ySelection = 0;   // "dYsel"
  int azqX = 0;         // "dAZQ_X"
  int azqY = 0;         // "dAZQ_Y"
  int velocityX = 0;    // "dVEL_X"
  int velocityY = 0;    // "dVEL_Y"
  int isotopeMode = 0;  // "dIso_mode"
};

inline MCSelectionPlotSettingsRecord MCSelectionPlotSettings;

// A kind outside 0..31 becomes 0; empty block words name the first block of the line ("T1").
// Returns the kind.
inline int ValidateMCGate(MCGate& gate, int /*flags*/ = 0) {
  if (gate.kind < 0 || gate.kind >= kMCGateKinds) gate.kind = 0;
  for (std::string& word : gate.component.blockWords)
    if (word.empty()) word = "T1";
  return gate.kind;
}

// The gates forget the blocks they named (before a document is read).
inline void ClearMCGateBlocks() {
  for (MCGate& gate : MCGates) gate.component.blocks.fill(nullptr);
}
