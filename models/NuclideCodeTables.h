#pragma once
// The nuclide code tables of the chart: for every nuclide (Z 0..200, N 0..500; index
// Z * 501 + N) one character '0' + code. IsoTable holds the chart class of each nucleus
// ("table2016.iso"), DiscoveryTable its discovery epoch ("discovery.iso"), IsoFileTable the
// codes of a freely chosen isotope file or of the facility rates.
//
// Chart classes used by the calculation: below 1 not in the chart, 15 unbound, 16 unknown
// (17 marks an unknown nucleus within a facility's reach in IsoFileTable).

#include <array>

inline constexpr int kCodeTableMaxZ = 200;
inline constexpr int kCodeTableMaxN = 500;
inline constexpr int kCodeTableColumns = kCodeTableMaxN + 1;
inline constexpr int kCodeTableSize = (kCodeTableMaxZ + 1) * kCodeTableColumns;

inline constexpr int kCodeNotInChart = 0;
inline constexpr int kCodeUnbound = 15;
inline constexpr int kCodeUnknown = 16;
inline constexpr int kCodeFacilityReach = 17;

class Celement;

struct NuclideCodeTable {
  std::array<char, kCodeTableSize> codes;
  // Every entry '0'.
  NuclideCodeTable() { Clear(); }
  void Clear() { codes.fill('0'); }
  char& At(int Z, int N) { return codes[static_cast<std::size_t>(Z * kCodeTableColumns + N)]; }
  char At(int Z, int N) const { return codes[static_cast<std::size_t>(Z * kCodeTableColumns + N)]; }
  // The 501 codes of row Z.
  const char* Row(int Z) const { return codes.data() + Z * kCodeTableColumns; }
};

extern NuclideCodeTable IsoTable;
extern NuclideCodeTable DiscoveryTable;
extern NuclideCodeTable IsoFileTable;

// All three tables '0' (tests, and before start-up reads the files).
void ResetNuclideCodeTables();

// Stores '0' + code when Z and N are in range; returns N.
int SetIsoTableCode(const Celement& nucleus, int code);
int SetIsoTableCode2(const Celement& nucleus, int code);

// The readers return 0 when Z is outside 0..200 or N outside 0..500, and -1 when the index
// Z * 501 + N is outside 1..100700 (so (0, 0) gives -1). The capped readers give 0 for the
// characters from 'C' (code 19) on.
int GetIsoTableCodeZN(int Z, int N);
// A nucleus of the chart's table that is bound (code above 0 and not kCodeUnbound).
bool IsBoundOnChart(int Z, int N);
int GetIsoTableCode(const Celement& nucleus);
int GetIsoTableCode2ZN(int Z, int N);
int GetIsoTableCode2(const Celement& nucleus);
int GetIsoFileTableCodeZN(int Z, int N);
int GetIsoFileTableCode(const Celement& nucleus);
