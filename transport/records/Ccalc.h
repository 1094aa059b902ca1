#pragma once
// The result of calculating one nuclide, mechanism and charge-state choice through the
// separator: a row of doubles, one per column of the line's column map (separator/CalcBlock.h).
// Nine head columns come first (rates, mechanism, cross sections, total transmission, energy
// behind the target); then every available block's columns from its first column on, the
// block's transmission first. Transmissions are stored as fractions.
//
// The row follows the column map lazily: when blocks were added or removed, the next operation
// that sizes the row discards it (all zeros).

#include <climits>
#include <cstdint>
#include <span>
#include <vector>

#include "physics/Creglage.h"
#include "separator/CalcBlock.h"

// Whether a record of the nuclide made by the mechanism stands for the primary beam itself: the
// projectile's nuclide with mechanism 0 (a fragment of the beam's own nuclide is the beam). The
// transport flags its records so, and a record read from a document takes its flag by the same
// rule.
bool IsPrimaryBeamState(const Celement& nuclide, int mechanism);

class Ccalc : public Creglage {
 public:
  // Q = Z; the row sized and zeroed, the mechanism of the settings record.
  Ccalc(int Z, int N);
  // The nuclide and charges of the state, the settings' mechanism, then the state's beam flag.
  explicit Ccalc(const Creglage& state);
  Ccalc(const Ccalc& other);
  Ccalc& operator=(const Ccalc& other);
  ~Ccalc() override = default;

  // Nuclide, charges, beam flag, row values and the secondary-reaction flag.
  void Assign(const Ccalc& other);

  // True when the row has the column map's length; otherwise a new zero row (at least one
  // column) and false.
  bool EnsureResultRow();
  // A row of zeros: no figure of the nucleus (MarkNotTransported).
  void ClearResults();
  // The row of ones a transport starts from.
  void SetResultsToOne();

  // A new nuclide (Q = Z, every stage charge Z, beam flag 0); row sized, flag cleared.
  void AssignNuclide(const Celement& nuclide);
  void SetNuclide(int Z, int N);
  // Nuclide, charges and beam flag of the state; row sized, flag cleared; the row holds no
  // figure of the new state until it is transported (MarkNotTransported).
  void AssignState(const Creglage& state);

  // How far the last transport that stored its row got. Columns of the blocks it did not reach
  // hold what the row was filled with before (ones, zeros, another nucleus's figures), not
  // figures of this nucleus. firstUntransportedColumn: the first column of the first block it did
  // not reach (kEveryColumnTransported: none); complete: it walked the line to its end or lost
  // the nucleus on the way, so the total transmission is a figure. A record that was never
  // marked (read from a file, filled by hand) holds figures throughout.
  static constexpr int kEveryColumnTransported = INT_MAX;
  void NoteTransportReach(int firstUntransportedColumn, bool complete);
  // Nothing transported: a nucleus not made, or a row that belongs to no transport of it.
  void MarkNotTransported() { NoteTransportReach(kHeadColumns, false); }
  // Whether column i holds a figure of the nucleus: a block column the transport reached; the
  // energies behind the target once the target was transported; the total transmission of a
  // complete transport; every other head column (rates, mechanism, cross sections).
  bool HoldsFigure(int i) const;
  // What NoteTransportReach noted, for a document to keep it.
  int GetFirstUntransportedColumn() const { return firstUntransportedColumn_; }
  bool IsTransportComplete() const { return transportComplete_; }

  // The mechanism index in head column 2; ignored (and read as -1) when the row has fewer than
  // three columns.
  void SetReactionMechanism(int index);
  int GetReactionMechanism() const;

  // Same nuclide, the first n stage charges equal (all when n <= 0 or beyond the stage count),
  // and this record's mechanism is the given one.
  bool MatchesState(const Creglage& other, int mechanism, int n) const;
  bool MatchesNuclideAndMechanism(const Celement& other, int mechanism) const;
  // Unless acceptAnyNuclide: the result list holds records and the first is this nuclide; with
  // checkCharges every stage charge is Z minus that stage's stripper electrons; with
  // checkMechanism the mechanism is the settings'.
  bool MatchesSelection(bool checkCharges, bool checkMechanism, bool acceptAnyNuclide) const;

  // A record of the primary beam always has mechanism 0 (IsPrimaryBeamState).
  void SetBeamFlag(int flag) override;
  // Set only for the projectile's nuclide with mechanism 0; a flag found with another
  // mechanism is cleared.
  int GetBeamFlag() const override;

  // The product of the transmissions of the first block and the available blocks after it, up
  // to the last block from which an optical block still follows before a Faraday cup (so
  // detectors behind the last optical element do not count); stored in head column 6.
  double ComputeTotalTransmission();

  std::span<double> Row() { return row_; }
  std::span<const double> Row() const { return row_; }
  // Column i, 0 outside the row.
  double GetResult(int i) const;
  // Ignored outside the row.
  void SetResult(int i, double value);
  int GetColumnCount() const { return columnCount_; }

  // The target's cross section has been multiplied by its secondary-reaction coefficient.
  bool GetSecondaryReactionFlag() const { return secondaryFlag_ != 0; }
  void SetSecondaryReactionFlag(bool on) { secondaryFlag_ = on ? 1 : 0; }

 private:
  std::vector<double> row_;
  std::uint8_t secondaryFlag_ = 0;
  std::int32_t columnCount_ = -1;  // -1 before the first sizing
  int firstUntransportedColumn_ = kEveryColumnTransported;
  bool transportComplete_ = true;
};
