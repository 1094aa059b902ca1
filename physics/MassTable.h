#pragma once
// A per-nuclide table of mass excess and its error [MeV], indexed by (A, Z) for Z 0..200 and
// N = A - Z 0..500 (entry N + 501 Z). -777 marks an entry without a value. A table owned by
// a mass object fills a missing entry on demand: it extrapolates the trend of its own values
// along the element with the owner's mass formula (ExtrapolateMassExcess).
//
// The same table and its text file ("*.vur") carry other per-nuclide values too (half-lives,
// decay branching): those tables have no owner and their filling on demand is off.
//
// The "*.vur" file: lines beginning with "!" are comments; a data line holds the key
// Z x 1000 + N, the value and optionally its error, separated by blanks (or tabs, commas,
// parentheses, brackets, braces, "|"). The data end at the first line that is not a
// positive key followed by more text.

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

class Celement;
class s_mass;

inline constexpr int kMassTableMaxZ = 200;
inline constexpr int kMassTableMaxN = 500;
inline constexpr int kMassTableMaxA = 700;
inline constexpr int kMassTableEntries = (kMassTableMaxZ + 1) * (kMassTableMaxN + 1);

// Table types: the table number of its mass object.
enum MassTableType : int {
  kActiveMassTable = 0,
  kDatabaseMassTable = 1,
  kUserMassTable = 2,
};

class s_me_table {
 public:
  // owner may be null (no filling on demand is then possible).
  s_me_table(s_mass* owner, int tableType, bool hasMarkers);

  // Every value and error -777, the A ranges -777, the markers 0.
  void Clear();

  // Stores an entry; false (the table unchanged) unless 1 <= A <= 700, 0 <= Z <= 200 and
  // 0 <= N = A - Z <= 500. A value of -777 is replaced by ExtrapolateMassExcess, which also
  // gives the error. The A range of Z widens to A when the value stored is not -777.
  bool Set(int A, int Z, double value, double error);
  // The same without the replacement of -777.
  bool Store(int A, int Z, double value, double error);
  // Set, then, when the table has markers and mark is not negative, the entry's marker.
  bool SetMarked(int A, int Z, double value, double error, std::int8_t mark);
  bool SetForNuclide(const Celement& nuclide, double value, double error);

  // The value [MeV] with its error:
  //  - Z = 0: N x 8.0713171, a cluster of free neutrons (error untouched);
  //  - before start-up stage 2: A itself;
  //  - outside the table (Z above 200, N below 0 or above 500): -777 with error -777;
  //  - an entry without value is filled first when filling on demand is on.
  double Get(int A, int Z, double& error);
  double GetForNuclide(const Celement& nuclide, double& error);
  bool HasValue(int A, int Z) const;

  // The entry's marker; -777 when the table has no markers or (A, Z) is outside it.
  int GetMarker(int A, int Z) const;
  int GetMarkerOf(const Celement& nuclide) const;

  // Copies A ranges, values and errors; with markers here, each becomes 1 where the copied
  // value is not -777, else 0.
  void CopyFrom(const s_me_table& other);

  // Write the file (Z 1..200, A ascending, entries with a value); WriteMarked only entries
  // whose marker is not 0 (all entries in a table without markers). The file is replaced
  // through a temporary file and a rename: false, with any old file untouched, when that
  // fails.
  bool Write(const std::filesystem::path& file) const;
  bool WriteMarked(const std::filesystem::path& file) const;
  // false (the table untouched) when the file cannot be opened; else Clear, then Set each
  // accepted line (marker 1 with markers); true. Lines of "key value [error]", the key
  // Z*1000+N, every number read whole (win::ReadNumberRow); the data end at an empty line (also
  // one of blanks), a key alone or a first field that is no positive number. Of a line the first 79
  // characters are read. A line that breaks the rule, whose number runs beyond those characters,
  // of a key beyond Z 200 or N 500, of a value the table cannot hold or of an error below 0, is
  // skipped. With tellRefusedLines the skipped lines, and data lines after the end of the data,
  // are named in one message with the number of lines used.
  bool Read(const std::filesystem::path& file, bool tellRefusedLines = true);

  void DisableModelFill() { fillOnDemand_ = false; }

  // The value at (A, Z) from the mass formula of the owner shifted by the mean difference
  // between formula and table of up to four isotopes nearest in N of the element, or of the
  // nearest element below with values; its error from a weighted line through those
  // differences. -777 (error -777) without an owner or without any element below with
  // values. With the owner's method 1 (calculation only): the formula alone.
  double ExtrapolateMassExcess(int A, int Z, double& error);

  int GetTableType() const { return tableType_; }
  bool HasMarkers() const { return !markers_.empty(); }
  int GetMinA(int Z) const { return minA_[Z]; }  // -777 when Z has no entry
  int GetMaxA(int Z) const { return maxA_[Z]; }

 private:
  // The entry of (A, Z), -1 outside the table.
  static int IndexOf(int A, int Z);
  void StoreEntry(int index, int A, int Z, double value, double error);
  std::string FileText(bool markedOnly) const;

  std::array<int, kMassTableMaxZ + 1> maxA_{};
  std::array<int, kMassTableMaxZ + 1> minA_{};
  s_mass* owner_ = nullptr;
  int tableType_ = kActiveMassTable;
  std::vector<float> values_;
  std::vector<float> errors_;
  std::vector<std::int16_t> markers_;  // empty when the table has none
  bool fillOnDemand_ = true;
};
