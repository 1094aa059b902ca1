#pragma once
// For each of the three secondary targets (production targets down the line, mechanisms 9 to
// 11) the list of nuclei arriving there and the list of their products, with the lookups over
// them. Records are held by the lists; adding copies the record, and the records stay where
// they are while the list grows (products point at their parents' arrival records). A list
// knows whether a calculation has filled it since it was emptied, and the changes of the lists
// are counted, so that a window showing them follows them.

#include <array>
#include <memory>
#include <vector>

#include "transport/D2calc.h"
#include "transport/P2calc.h"

class Ccalc;
class Celement;

template <class Record>
class RecordList {
 public:
  Record& Add(const Record& record) {
    records_.push_back(std::make_unique<Record>(record));
    return *records_.back();
  }
  void Clear() {
    records_.clear();
    calculated_ = false;
  }
  int Count() const { return static_cast<int>(records_.size()); }
  // Whether a calculation has followed a nucleus into the list since it was emptied: what it
  // holds is then what the calculation made, also when that is nothing.
  bool IsCalculated() const { return calculated_; }
  void MarkCalculated() { calculated_ = true; }
  Record& At(int i) { return *records_[static_cast<std::size_t>(i)]; }
  const Record& At(int i) const { return *records_[static_cast<std::size_t>(i)]; }

 private:
  std::vector<std::unique_ptr<Record>> records_;
  bool calculated_ = false;
};

using P2calcArray = RecordList<P2calc>;
using D2calcArray = RecordList<D2calc>;

inline constexpr int kSecondaryTargetCount = 3;

// Arrivals and products of secondary target k = mechanism - 9.
extern std::array<P2calcArray, kSecondaryTargetCount> SecondaryArrivals;
extern std::array<D2calcArray, kSecondaryTargetCount> SecondaryProducts;

// Every list emptied.
void ClearSecondaryTargetLists();

// The changes of the lists (a nucleus followed into a secondary target, the lists emptied),
// counted since the program started: a window keeps the count of what it shows.
unsigned SecondaryTargetListsChangeCount();
void CountSecondaryTargetListsChange();

// The first record equal to the query (P2calc::IsSameEntry), or null.
P2calc* FindP2calc(P2calcArray& list, const P2calc& query);
// Sum of the rates, only of arrivals that made products unless all.
double SumP2calcRates(const P2calcArray& list, bool all);
// The product record of the nuclide (same Z and A), or null.
D2calc* FindD2calc(D2calcArray& list, const Celement& nuclide);
// Refreshes every product's summed rate and mean cross section; the sum of the rates.
double SumD2calcRates(D2calcArray& list);
// Number of parent entries over every product.
int CountProductEntries(const D2calcArray& list);
// Parent entries whose parent is the nucleus's nuclide; with sameState also of the nucleus's
// mechanism and charges up to the parent's section index.
int CountD2calcMatches(const D2calcArray& list, const Ccalc& nucleus, bool sameState);
// The first parent of the nuclide whose mechanism is the given one (any when below 0).
P2calc* FindParentP2calc(const D2calcArray& list, const Celement& nuclide, int mechanism);
