#pragma once
// The shared records of the Monte Carlo transmission: a plotted or gated quantity
// (`TransPlot_component`), the four global gates (`o_gate`, `MCGates`), the rays-generator
// settings (`s_RayFileData`, `RayFileData`, option-file section "RayFile") and the choices of
// the Monte Carlo dialog (`MCDialogChoices`). The Monte Carlo options live in
// montecarlo/MonteCarloSettings.h, each block's statistics and ray values in the block. The
// gates let go of a block that leaves the line.

#include <array>
#include <cstdint>
#include <string>

#include "montecarlo/ParameterKinds.h"

class BLOCK;

inline constexpr int kMCGateCount = 4;
inline constexpr int kMCBlockReferences = 3;        // block, start block, stop block
inline constexpr std::size_t kMCReferenceDigits = 4;  // characters of a reference's number
inline constexpr int kRayFieldCount = 15;
inline constexpr int kRayLocationCount = 10;
inline constexpr int kRayFileColumns = 33;  // ray-file columns 0..32 (32: the constant 0)
inline constexpr int kLastPlottedRayKind = 11;  // kinds 0..11 may be the plotted fields
inline constexpr int kMostGeneratedRays = 1000000;
inline constexpr int kLastRaySeparator = 3;     // tab, ";", ",", blank
inline constexpr int kLastRayFileMode = 3;      // "Mode" of s_RayFileData

// A block as the set-up document names it: its type letter and its number among the blocks of
// its type ("D2"), resolved by FindMCGateBlock.
struct MCBlockReference {
  char letter = 0;
  std::string number;  // at most kMCReferenceDigits characters
};

// One quantity of kind 0..31 measured at a block (kinds 16 and 17 between two blocks).
struct TransPlot_component {
  int kind = 0;                  // set-up word "mode"
  std::uint8_t rfFlag = 0;       // "RF_TOF": kind 16 against the RF signal
  BLOCK* block = nullptr;        // "BP"
  BLOCK* startBlock = nullptr;   // "TOFstart"
  BLOCK* stopBlock = nullptr;    // "TOFstop"
  std::array<MCBlockReference, kMCBlockReferences> references;
};

enum MCGateMode { kGateOff = 0, kGateAnd = 1, kGateNot = 2 };

struct o_gate {
  double min = -100.0;
  double max = 100.0;
  TransPlot_component parameter;
  std::uint8_t set = 0;  // the gate's check box in the Monte Carlo dialog
  int mode = kGateOff;   // 1 "AND": passes inside; 2 "NOT": cut inside
};

inline std::array<o_gate, kMCGateCount> MCGates;

struct s_RayFileData {
  std::uint8_t header = 1;  // "Header": write the comment header
  int fieldCount = 6;       // "Nfields": entries used of the field order
  int locationCount = 2;    // "Nlocations": entries used of the locations (at most 10)
  int rayCount = 100;       // "Nrays"
  std::array<int, kRayFieldCount> fieldOrder = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14};  // "order00".."order14": ray-file column of each field
  std::array<int, kRayLocationCount> locationNumbers{};  // "locat00".."locat09": blocks counted from the stripper
  std::array<BLOCK*, kRayLocationCount> locationBlocks{};  // derived before a run
  int separator = 0;  // "Separator": index of the separator character
  int writeMode = 0;  // "WriteRays": 0 passed rays only, 1 every ray
  int xAxis = 0;      // "X_axis": kind preset on X in the Monte Carlo dialog
  int yAxis = 1;      // "Y_axis"
  int mode = 0;       // "Mode": 2 negates x and y', 3 x' and y'; above 0 the outside-rays layout
  int unit = 0;       // "Unit": 0 positions in mm, else in cm
  int numbering = 1;  // "Ncolumn": the ray number as first column
};

inline s_RayFileData RayFileData;

// The last values of the choices below: a kind radio (kinds 0..17, then one for the velocities
// and one for the ion parameters), an entry of the velocity list and of the ion-parameter
// list, and a run mode.
inline constexpr int kLastMcKindRadio = kKindVelocity + 1;
inline constexpr int kLastMcVelocityChoice = kKindIonMass - 1 - kKindVelocity;
inline constexpr int kLastMcIonChoice = kMCParameterKinds - 1 - kKindIonMass;
inline constexpr int kLastMcRunMode = 3;

// The choices of the Monte Carlo dialog kept between its openings (set-up keys "dXsel" ..).
struct MCDialogChoicesRecord {
  int xKind = 0;       // "dXsel"
  int yKind = 2;       // "dYsel"
  int mode = 0;        // "dIso_mode"
  int ionX = 1;        // "dAZQ_X": selection of the ion-parameter list on X
  int ionY = 5;        // "dAZQ_Y"
  int velocityX = 1;   // "dVEL_X": selection of the velocity list on X
  int velocityY = 0;   // "dVEL_Y"
  std::uint8_t open = 0;  // the dialog is open: commands that change the line wait
};

inline MCDialogChoicesRecord MCDialogChoices;

void SetMCRayGeneratorDefaults(s_RayFileData& data);
void CopyRayFileData(s_RayFileData& destination, const s_RayFileData& source);
// m >= 0 becomes the mode (a negative m keeps it); a mode above 0 sets the layout of the
// outside input rays file: one location, passed rays, mm, no numbering, the fields Z, N, q and
// X, X', Y, Y', E and t each followed by a zero standard deviation.
void ApplyRayFileMode(s_RayFileData& data, int m);

// Gate defaults: -100..100, kind 0 at the stripper block, not set, mode 0.
void InitMCPlotParameter(o_gate& gate);
void CopyMCGate(o_gate& destination, const o_gate& source);
// RF flag 0, references cleared.
void InitTransPlotComponent(TransPlot_component& component, int kind, BLOCK* block,
                            BLOCK* startBlock, BLOCK* stopBlock);
void CopyTransPlotComponent(TransPlot_component& destination, const TransPlot_component& source);

// With check: a kind outside 0..31 becomes 0; a missing block, or one not in the line up to
// the first Faraday cup, becomes the stripper block, and the gate is switched off (mode 0) when
// the kind uses that block. Returns the mode.
int ValidateMCGate(o_gate& gate, bool check);
bool IsMCGateActive(const o_gate& gate);
// Resolves the three references, counting from the stripper block (disabled blocks included,
// fit blocks skipped); an empty reference gives the stripper block, a named block that does
// not exist none, so that ValidateMCGate switches the gate off.
void FindMCGateBlock(TransPlot_component& component);
// The set-up document's name of a block ("D2"); empty for none or a block not in the line, and
// for the stripper that an empty reference stands for, so that a document is written back as
// it was read.
std::string MCBlockName(const BLOCK* block, const MCBlockReference& reference);
// Makes the start-up gates (InitMCPlotParameter on each).
void InitMCGates();
