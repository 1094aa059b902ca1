#pragma once
// The Monte Carlo isotope list file (".listiso"): the group of isotopes a Monte Carlo run makes
// inside the target, held in memory as the second result list. One isotope a line:
//
//   Z  N  R<reaction>  Q1  Q2 ...     (comment lines begin with "!" or ";")
//
// Z 1..200, N 0..200, the reaction as mechanism index 0..8, then one charge state 1..Z per
// charge-changing stage of the current line; fields are separated by blanks, tabs, commas or
// brackets, and text after the data is a comment; empty lines are passed over. No Qt: the dialog
// shows what these return.

#include <array>
#include <string>
#include <vector>

class CalcResultList;

inline constexpr int kMcListMechanisms = 9;  // mechanism indexes 0..8 of a list line
inline constexpr int kMcListLineLength = 1000;

enum class McListLineKind { kComment, kGood, kBad, kTrouble };

// One parsed line: the nuclide, the mechanism and the charge states of the record it gives
// (Good and Trouble lines), and which warnings it raises.
struct McListLine {
  McListLineKind kind = McListLineKind::kBad;
  int Z = 0;
  int N = 0;
  int mechanism = 0;
  std::vector<int> charges;       // one per stage; from a faulty position on all Z
  bool reactionMissing = false;   // read from the number after N: no "R" and no carriage return
};

// Parses one line for `stageCount` charge-changing stages.
McListLine ParseMcIsotopeListLine(const std::string& line, int stageCount);

// What reading a file did.
struct McListReading {
  bool opened = false;
  int total = 0, good = 0, bad = 0, trouble = 0;
  int dropped = 0;  // Good or Trouble lines beyond the second list's capacity
  std::array<int, kMcListMechanisms> perMechanism{};
  bool chargeWarning = false;
  bool reactionWarning = false;
  // The lines of the report window.
  std::vector<std::string> ReportLines(const std::string& path) const;
};

inline constexpr const char* kMcListWarningCaption = "Check Isolist file!";
inline constexpr const char* kMcListChargeWarning =
    "Number of charge states in file less the number of dispersive blocks in the current "
    "configuration!";
inline constexpr const char* kMcListReactionWarning =
    "For one of isotopes the reaction parameter was absent!";
inline constexpr const char* kMcListReportCaption = "Information of MC isotope list reading";

// Clears the second result list and fills it with the file's records (at most its capacity),
// for the stages of the current line.
McListReading ReadMcIsotopeListFile(const std::string& path);

// The warning the reading raises (the charge-state warning first), empty for none.
std::string McListWarning(const McListReading& reading);

// The file text of the first records of a result list, at most the second list's capacity.
std::string McIsotopeListText(const CalcResultList& list, int& written);

// Writes the result list into the file through a temporary file and a rename, then copies the
// result list into the second list. The records written, or -1 when the file could not be
// written (the old file and the second list stay as they were).
int WriteMcIsotopeListFile(const std::string& path, int& leftOut);
