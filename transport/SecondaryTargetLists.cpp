#include "transport/SecondaryTargetLists.h"

#include "transport/records/Ccalc.h"

std::array<P2calcArray, kSecondaryTargetCount> SecondaryArrivals;
std::array<D2calcArray, kSecondaryTargetCount> SecondaryProducts;

namespace {

unsigned listChanges = 0;

}  // namespace

void ClearSecondaryTargetLists() {
  for (auto& list : SecondaryArrivals) list.Clear();
  for (auto& list : SecondaryProducts) list.Clear();
  CountSecondaryTargetListsChange();
}

unsigned SecondaryTargetListsChangeCount() { return listChanges; }

void CountSecondaryTargetListsChange() { ++listChanges; }

P2calc* FindP2calc(P2calcArray& list, const P2calc& query) {
  for (int i = 0; i < list.Count(); ++i) {
    if (list.At(i).IsSameEntry(query)) return &list.At(i);
  }
  return nullptr;
}

double SumP2calcRates(const P2calcArray& list, bool all) {
  double sum = 0.0;
  for (int i = 0; i < list.Count(); ++i) {
    if (all || list.At(i).productCount > 0) sum += list.At(i).rate;
  }
  return sum;
}

D2calc* FindD2calc(D2calcArray& list, const Celement& nuclide) {
  for (int i = 0; i < list.Count(); ++i) {
    if (list.At(i).IsSameNuclide(nuclide)) return &list.At(i);
  }
  return nullptr;
}

double SumD2calcRates(D2calcArray& list) {
  double sum = 0.0;
  for (int i = 0; i < list.Count(); ++i) sum += list.At(i).RefreshSums();
  return sum;
}

int CountProductEntries(const D2calcArray& list) {
  int count = 0;
  for (int i = 0; i < list.Count(); ++i) count += list.At(i).GetParentCount();
  return count;
}

int CountD2calcMatches(const D2calcArray& list, const Ccalc& nucleus, bool sameState) {
  int count = 0;
  for (int i = 0; i < list.Count(); ++i) {
    const D2calc& product = list.At(i);
    for (int j = 0; j < product.GetParentCount(); ++j) {
      const P2calc* parent = product.Parent(j).parent;
      if (parent == nullptr || !parent->IsSameNuclide(nucleus)) continue;
      if (sameState && !nucleus.MatchesState(*parent, parent->mechanism, parent->section + 1)) {
        continue;
      }
      ++count;
    }
  }
  return count;
}

P2calc* FindParentP2calc(const D2calcArray& list, const Celement& nuclide, int mechanism) {
  for (int i = 0; i < list.Count(); ++i) {
    const D2calc& product = list.At(i);
    for (int j = 0; j < product.GetParentCount(); ++j) {
      P2calc* parent = product.Parent(j).parent;
      if (parent != nullptr && parent->IsSameNuclide(nuclide) &&
          (mechanism < 0 || parent->mechanism == mechanism)) {
        return parent;
      }
    }
  }
  return nullptr;
}
