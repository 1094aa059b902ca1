#pragma once
// The result list: one record per calculated nuclide, mechanism and charge-state choice, in
// calculation order, owned by the list (storing copies the caller's record), with the running
// sum of their rates (column 0). At most 40000 records: documents and the chart rely on that
// limit. A second list of at most 30000 copies serves the Monte Carlo isotope lists.
//
// Every record of a nuclide is found through an index by nuclide kept in step with the list, so
// a search costs the number of records of that nuclide, not the length of the list.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "transport/records/Ccalc.h"

inline constexpr int kCalcListCapacity = 40000;
inline constexpr int kSecondCalcListCapacity = 30000;

class CalcResultList {
 public:
  explicit CalcResultList(int capacity) : capacity_(capacity) {}
  CalcResultList(const CalcResultList&) = delete;
  CalcResultList& operator=(const CalcResultList&) = delete;

  // Index of the last record; -1 when empty.
  int Last() const { return static_cast<int>(records_.size()) - 1; }
  int Capacity() const { return capacity_; }
  bool IsFull() const { return Last() + 1 >= capacity_; }
  // Record i, or null outside the list.
  Ccalc* At(int i) const;
  // The sum of column 0 over the records as they were stored.
  double RateSum() const { return rateSum_; }

  // Appends a copy of the record as it is and adds its rate to the sum; -1 when full.
  int Append(const Ccalc& record);
  void Clear();
  // Indices of the records of the nuclide (same Z and A), in list order.
  std::span<const int> IndicesOfNuclide(const Celement& nuclide) const;
  // Deletes the records of the nuclide, each gap filled by the list's last record (the order
  // of the others changes), and sums the rates of those left again. Returns the number deleted.
  int RemoveNuclide(const Celement& nuclide);
  // Exchanges the records, the sum of rates, the unsaved-results flag, the full notice and the
  // stop notes (with the nuclei they count as calculated) with the other list.
  void Swap(CalcResultList& other) noexcept;
  // Rewrites the list in the given order (a permutation of 0..Last()).
  void Reorder(std::span<const int> order);
  // Whether a calculation stored records that no document holds yet: set by StoreCalcRecord,
  // cleared when the document is saved or opened (NoteResultsSaved) and when the list is
  // emptied (nothing is left to lose).
  bool HasUnsavedResults() const { return unsavedResults_; }
  void NoteUnsavedResult() { unsavedResults_ = true; }
  void NoteResultsSaved() { unsavedResults_ = false; }
  // Whether a refusal of a full list has been reported since the last ResetFullNotice.
  bool FullNoticeShown() const { return fullNoticeShown_; }
  void SetFullNoticeShown() { fullNoticeShown_ = true; }
  void ResetFullNotice() { fullNoticeShown_ = false; }

  // Stop notes: what the reports say of the nuclei that stopped calculations left out.
  //
  // A calculation of an area or of all nuclei stopped by the user notes the nuclei it meant to
  // calculate, in its order, and how many it calculated (NoteStoppedRun). A nucleus counts as
  // calculated from the moment the rate calculation ran for it (NoteNucleusCalculated) or one of
  // its records was stored, until its records are removed or the list is emptied. A stop's note
  // stands while any nucleus it left out is not calculated, whichever runs came before or after
  // it: "Stopped at 24Na (nucleus 626 of 1083; 57% done): the nuclei from there on were not
  // calculated", or once other runs calculated some of them "...: 12 of the 458 nuclei from there
  // on were not calculated". A later run that calculates them all (the same area run again to its
  // end, All nuclei) ends the note; an earlier stop's note is left as long as it is true. A note
  // whose missing nuclei a later note also counts says nothing more and is not shown. Kept in
  // memory only: a document holds the records, not how they came.
  void NoteStoppedRun(std::span<const Celement> intended, std::size_t calculated);
  void NoteNucleusCalculated(const Celement& nuclide);
  // The notes that stand, in the order of their stops; empty when no stop left a nucleus out.
  std::vector<std::string> StopNotes() const;

 private:
  static std::int64_t KeyOf(const Celement& nuclide);
  void RebuildIndex();

  // A stopped run: where it stopped and the nuclei it left out (by KeyOf).
  struct StoppedRun {
    Celement at;
    int calculated = 0;
    int total = 0;
    std::vector<std::int64_t> leftOut;
  };
  // The nuclei a stopped run left out that are not calculated.
  std::vector<std::int64_t> MissingNuclei(const StoppedRun& run) const;

  std::vector<std::unique_ptr<Ccalc>> records_;
  std::unordered_map<std::int64_t, std::vector<int>> byNuclide_;
  double rateSum_ = 0.0;
  int capacity_;
  bool fullNoticeShown_ = false;
  bool unsavedResults_ = false;
  std::vector<StoppedRun> stoppedRuns_;
  std::unordered_set<std::int64_t> calculatedNuclei_;
};

extern CalcResultList CalcList;
extern CalcResultList SecondCalcList;

// Where a loop over nuclei stopped: at the first nucleus it did not calculate, after
// `calculated` of its `total` nuclei: "Stopped at 24Na (nucleus 626 of 1083; 57% done): the
// nuclei from there on were not calculated" (no comma: the batch table is comma-separated).
// With `missing` below the nuclei from there on, "...: 12 of the 458 nuclei from there on were
// not calculated".
std::string NucleiStopText(const Celement& at, int calculated, int total, int missing = -1);

// Search criteria of FindCalcRecord.
enum CalcRecordCriterion {
  kSameNuclide = 0,              // same Z and A
  kSameState = 1,                // nuclide, beam flag and every section charge
  kSameNuclideAndMechanism = 2,  // nuclide and the record's mechanism
  kSameStateAndMechanism = 3,    // nuclide, the record's section charges and mechanism
  kLargestRateOfNuclide = 4,     // the first record of the nuclide with the largest rate
};

// Stores the record: a record of the same nuclide, section charges and current mechanism is
// kept as it is, otherwise a copy is appended (the distribution debug log is switched off);
// then the stored record gets the current mechanism in column 2 and every column from 6 on in
// [0.999, 1.0001) becomes exactly 1. A full list keeps nothing new and tells the user once (until
// the next ResetCalcListFullNotice or clearing). A record appended marks the list's results
// unsaved. Returns the index, or -1 when refused.
int StoreCalcRecord(const Ccalc& record);
// Index of the first record matching the query by the criterion, or -1 (also for an unknown
// criterion and an empty list).
int FindCalcRecord(const Creglage& query, int criterion, int mechanism);
// Matches by criteria 0 to 3; -1 for an empty list.
int CountCalcRecords(const Creglage& query, int criterion, int mechanism);
// The first record of the nuclide whose state (criterion 1) or mechanism (criterion 2) differs
// from the query's; -1 otherwise.
int FindCalcRecordDiffering(const Creglage& query, int criterion, int mechanism);
int FindCalcRecordOfNuclide(const Celement& nuclide);
int RemoveCalcRecordsOfNuclide(const Celement& nuclide);
// Empties the result list (the rate sum 0). ClearAllCalculations of the engine clears the
// lists that follow it as well.
void ClearCalcList();
// The next refusal of a full list is reported again (the start of a calculation).
void ResetCalcListFullNotice();

// -1, 0 or 1 by Z, then N, then each section charge in section order, then the mechanism.
int CompareCalcRecords(const Ccalc& a, const Ccalc& b);
// Descending order of CompareCalcRecords (before documents and reports are written).
void SortCalcList();

void ClearSecondCalcList();
// The second list becomes a copy of the result list.
void CopyCalcListToSecondList();
// Nothing when the second list is full.
void AppendToSecondCalcList(const Ccalc& record);
