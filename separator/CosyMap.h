#pragma once
// Transfer maps written by the outside optics code COSY, read into an optical block.
//
// A map line holds five coefficients, one per final coordinate X, T, Y, P, L, followed by an
// exponent field: digit k (from the left, k = 0..5 for X T Y P L D) is the power of initial
// coordinate k in the product the coefficients multiply. Header and separator lines carry no
// such field and are skipped. Map values are centimetre-unit values (unit code 1).

#include <array>
#include <istream>
#include <string>
#include <string_view>

#include "separator/Matrix.h"

class BLOCK_Optic;

inline constexpr int kMapFactorCapacity = 10;
using MapFactors = std::array<int, kMapFactorCapacity>;

// Refusal codes of ParseMapExponents.
inline constexpr int kMapNoSeparator = -1;      // the field reaches the start of the line
inline constexpr int kMapBadDigit = -2;         // a character other than 0..5
inline constexpr int kMapShortField = -3;       // fewer than six digits
inline constexpr int kMapLongField = -4;        // no blank within the last ten characters
inline constexpr int kMapExtraDigit = -5;       // a non-zero digit beyond the sixth place
inline constexpr int kMapTooManyFactors = -6;   // the digits add up to more than ten

// The order of the line's term (0 for "000000") or a refusal code. factors receives one
// initial coordinate per factor, ascending, the rest 0; never more than ten entries.
int ParseMapExponents(std::string_view line, MapFactors& factors);

// Counters of one reading; the caller sets status to 1 before.
struct CosyMapCounters {
  int lines = 0;          // lines of order 1 to 5
  int secondOrder = 0;    // second-order coefficients that are not zero
  int highOrder = 0;      // coefficients of order 3 to 5 that are not zero
  int status = 1;         // -3 once a line lacked one of its five numbers
};

// Reads the map to the end of the stream: firstOrder becomes the map's first-order matrix (the
// unit matrix in centimetre units where the map says nothing; row D always stays unit), the
// block's own (cumulative 0) or cumulative (1) second-order matrices receive the second-order
// coefficients, and the block's high-order term list the terms of order 3 to 5. The block's
// second-order and high-order-lines flags are cleared; the caller decides what to set. A line
// that lacks a number keeps the coefficients read before it. Returns the status.
int ReadCosyMap(std::istream& in, BLOCK_Optic& block, MATRIX& firstOrder, int cumulative,
                CosyMapCounters& counters);

// Results of ReloadLinkedMatrixFile besides the number of lines read.
inline constexpr int kReloadCannotOpen = -1;
inline constexpr int kReloadNoMapLine = -2;
inline constexpr int kReloadMissingNumber = -3;

// The path of a linked map file: a relative name lies in the "files" folder of the work folder,
// an absolute path stays.
std::string LinkedMapPath(const std::string& name);
// The name a block stores for a chosen map file: relative to the "files" folder when the file
// lies in it, else the full path.
std::string LinkedMapName(const std::string& path);

// Reads the block's linked COSY file (a relative name lies in the "files" folder of the work
// folder) into its own first- and second-order matrices and its term list, and sets its
// second-order flag (a non-zero second-order coefficient) and high-order-lines flag (second-
// and higher-order coefficients both); the block ends in millimetre units. Returns the number
// of map lines read or a code above.
int ReloadLinkedMatrixFile(BLOCK_Optic& block);
