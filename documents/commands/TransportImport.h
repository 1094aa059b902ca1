#pragma once
// Import of a beam line from an input file of the TRANSPORT beam-optics code: the beam record
// becomes the projectile and the beam at the start of the line (with a short "tuning" dipole),
// bends become dipoles, drifts, quadrupoles and sextupoles drift blocks, beam rotations
// rotation blocks and fit constraints fit-constraint blocks. The whole file is read and
// checked before the line is touched: a file that does not open, is empty, has no element data
// or ends before its sentinel line leaves the set-up unchanged.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "documents/commands/DocumentCommandHost.h"
#include "platform/win/RefusedValues.h"

inline constexpr const char* kTransportFilter = "Transport Code files (*.*)|*.*";
// A parameter that the record does not give.
inline constexpr double kTransportAbsent = -777.0;
inline constexpr int kTransportLabelLength = 19;

struct TransportRecord {
  double code = 0.0;  // type code as written (negative only for -10.x)
  std::array<double, 8> p{kTransportAbsent, kTransportAbsent, kTransportAbsent, kTransportAbsent,
                          kTransportAbsent, kTransportAbsent, kTransportAbsent, kTransportAbsent};
  std::string label;  // empty when the record has none

  bool Given(int i) const { return p[i - 1] != kTransportAbsent; }  // i from 1
  double P(int i) const { return p[i - 1]; }
  int Kind() const;       // integer part of the unsigned code
  int CodeDigit() const;  // first decimal digit of the unsigned code
  bool Inactive() const { return code < 0.0; }
};

// The label between double quotes, else single quotes, else slashes (at most 19 characters);
// empty when there is none.
std::string CopyQuotedLabel(std::string_view record);

// One record (the text before its ";"): the type code and its parameters, separated by blanks or
// commas, each read whole (platform/win/NumberField.h). None for a record that is no element
// (its code not a number beginning with a digit, "+" or ".", a negative code other than -10.x,
// a code not below 100 in size) and for a refused one, whose fault in words then goes to *fault:
// a field that is no number (text after it, a decimal comma, not finite), or more parameters than
// its kind takes (a decimal comma splits a number into two).
std::optional<TransportRecord> ParseTransportRecord(std::string_view record, std::string* fault = nullptr);

// The fit-constraint code (BLOCK_Fit "Constraint") of a type-10 record: the first-order element
// R(-p1, p2) numbered 0..35 row by row when p1 < 0 (-p1 and p2 from 1 to 6), else the beam
// size p1 (1..7: X, T, Y, P, L, D, R) as 36..42; none when the record names no such quantity.
std::optional<int> TransportConstraintCode(const TransportRecord& record);

struct TransportInput {
  std::string title;
  // In file order; a refused record keeps its place as a record of code 0 (or -1 for a
  // negative one), which gives no block, so that the unlabelled records after it keep their
  // numbers.
  std::vector<TransportRecord> records;
  // Records refused while reading (a field that is no number, more parameters than the kind
  // takes, a fit constraint that names no quantity or relation): they give no block, and the
  // import tells them with the number of records used.
  win::RefusedValues refused;
};

enum class TransportReadStatus { kRead, kCannotOpen, kEmpty, kNoData, kTruncated };

// Reads and checks a whole file; the records only when the status is kRead.
TransportReadStatus ReadTransportInput(const std::string& path, TransportInput& input);

// Replaces the line behind the stripper by the records, then refreshes the set-up.
void BuildLineFromTransport(DocumentCommandHost& host, const TransportInput& input);

// Reads the file and, when it is sound, builds the line from it and offers Save As; otherwise
// a message with the file's name as caption, and nothing changes. True when imported.
bool ImportTransportFromPath(DocumentCommandHost& host, const std::string& path);

// File > Configuration > "TRANSPORT code : Import": the file dialog, then the import.
void ImportTransportFile(DocumentCommandHost& host);
