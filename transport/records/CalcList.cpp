#include "transport/records/CalcList.h"

#include <algorithm>
#include <numeric>
#include <utility>

#include "distributions/DistributionDefaults.h"
#include "physics/FormatText.h"
#include "platform/win/MessageBox.h"
#include "separator/CalcBlock.h"
#include "settings/MechanismOptions.h"

CalcResultList CalcList(kCalcListCapacity);
CalcResultList SecondCalcList(kSecondCalcListCapacity);

// --- The list ---

std::string NucleiStopText(const Celement& at, int calculated, int total, int missing) {
  const int leftOut = total - calculated;
  const std::string which = missing < 0 || missing >= leftOut
                                ? std::string("the nuclei")
                                : FormatText("%d of the %d nuclei", missing, leftOut);
  return FormatText("Stopped at %d%s (nucleus %d of %d; %d%% done): %s from there on were not calculated",
                    at.GetAInt(), at.GetName(7).c_str(), calculated + 1, total, 100 * calculated / std::max(total, 1),
                    which.c_str());
}

std::int64_t CalcResultList::KeyOf(const Celement& nuclide) {
  return (static_cast<std::int64_t>(nuclide.GetZ()) << 32) + nuclide.GetAInt();
}

Ccalc* CalcResultList::At(int i) const {
  if (i < 0 || i > Last()) return nullptr;
  return records_[static_cast<std::size_t>(i)].get();
}

int CalcResultList::Append(const Ccalc& record) {
  if (IsFull()) return -1;
  records_.push_back(std::make_unique<Ccalc>(record));
  const int index = Last();
  byNuclide_[KeyOf(record)].push_back(index);
  calculatedNuclei_.insert(KeyOf(record));
  rateSum_ += record.GetResult(kColumnRate);
  return index;
}

void CalcResultList::Clear() {
  records_.clear();
  byNuclide_.clear();
  rateSum_ = 0.0;
  fullNoticeShown_ = false;
  unsavedResults_ = false;
  stoppedRuns_.clear();
  calculatedNuclei_.clear();
}

void CalcResultList::Swap(CalcResultList& other) noexcept {
  records_.swap(other.records_);
  byNuclide_.swap(other.byNuclide_);
  std::swap(rateSum_, other.rateSum_);
  std::swap(fullNoticeShown_, other.fullNoticeShown_);
  std::swap(unsavedResults_, other.unsavedResults_);
  stoppedRuns_.swap(other.stoppedRuns_);
  calculatedNuclei_.swap(other.calculatedNuclei_);
}

void CalcResultList::NoteStoppedRun(std::span<const Celement> intended, std::size_t calculated) {
  if (calculated >= intended.size()) return;
  StoppedRun run{intended[calculated], static_cast<int>(calculated), static_cast<int>(intended.size()), {}};
  for (const Celement& nuclide : intended.subspan(calculated)) run.leftOut.push_back(KeyOf(nuclide));
  stoppedRuns_.push_back(std::move(run));
}

void CalcResultList::NoteNucleusCalculated(const Celement& nuclide) { calculatedNuclei_.insert(KeyOf(nuclide)); }

std::vector<std::int64_t> CalcResultList::MissingNuclei(const StoppedRun& run) const {
  std::vector<std::int64_t> missing;
  for (const std::int64_t key : run.leftOut)
    if (!calculatedNuclei_.contains(key)) missing.push_back(key);
  std::sort(missing.begin(), missing.end());
  return missing;
}

std::vector<std::string> CalcResultList::StopNotes() const {
  std::vector<std::vector<std::int64_t>> missing;
  for (const StoppedRun& run : stoppedRuns_) missing.push_back(MissingNuclei(run));
  std::vector<std::string> notes;
  for (std::size_t i = 0; i < stoppedRuns_.size(); ++i) {
    if (missing[i].empty()) continue;
    const auto counts = [&](std::size_t j) {
      return std::includes(missing[j].begin(), missing[j].end(), missing[i].begin(), missing[i].end());
    };
    bool toldLater = false;
    for (std::size_t j = i + 1; j < stoppedRuns_.size() && !toldLater; ++j) toldLater = counts(j);
    if (toldLater) continue;
    const StoppedRun& run = stoppedRuns_[i];
    notes.push_back(NucleiStopText(run.at, run.calculated, run.total, static_cast<int>(missing[i].size())));
  }
  return notes;
}

std::span<const int> CalcResultList::IndicesOfNuclide(const Celement& nuclide) const {
  const auto found = byNuclide_.find(KeyOf(nuclide));
  if (found == byNuclide_.end()) return {};
  return found->second;
}

int CalcResultList::RemoveNuclide(const Celement& nuclide) {
  int removed = 0;
  rateSum_ = 0.0;
  for (std::size_t i = 0; i < records_.size();) {
    if (records_[i]->IsSameNuclide(nuclide)) {
      records_[i] = std::move(records_.back());
      records_.pop_back();
      ++removed;
      continue;  // the moved record is examined next
    }
    rateSum_ += records_[i]->GetResult(kColumnRate);
    ++i;
  }
  if (removed > 0) calculatedNuclei_.erase(KeyOf(nuclide));
  RebuildIndex();
  if (!IsFull()) fullNoticeShown_ = false;
  return removed;
}

void CalcResultList::Reorder(std::span<const int> order) {
  std::vector<std::unique_ptr<Ccalc>> reordered;
  reordered.reserve(records_.size());
  for (const int i : order) reordered.push_back(std::move(records_[static_cast<std::size_t>(i)]));
  records_ = std::move(reordered);
  RebuildIndex();
}

void CalcResultList::RebuildIndex() {
  byNuclide_.clear();
  for (std::size_t i = 0; i < records_.size(); ++i) {
    byNuclide_[KeyOf(*records_[i])].push_back(static_cast<int>(i));
  }
}

// --- Storing and finding ---

namespace {

bool Matches(const Ccalc& record, const Creglage& query, int criterion, int mechanism) {
  switch (criterion) {
    case kSameNuclide:
      return true;  // the caller walks the records of the nuclide
    case kSameState:
      return record.IsSameState(query);
    case kSameNuclideAndMechanism:
      return record.MatchesNuclideAndMechanism(query, mechanism);
    case kSameStateAndMechanism:
      return record.MatchesState(query, mechanism, -1);
    default:
      return false;
  }
}

// Columns from the overall transmission on that lie within rounding of 1 are stored as 1.
void SnapTransmissionsToOne(Ccalc& record) {
  for (int i = kColumnTotalTransmission; i < record.GetColumnCount(); ++i) {
    const double v = record.GetResult(i);
    if (v >= 0.999 && v < 1.0001) record.SetResult(i, 1.0);
  }
}

void ReportFullList() {
  if (CalcList.FullNoticeShown()) return;
  CalcList.SetFullNoticeShown();
  win::MessageBox(nullptr,
                  "The result list is full (40000 records).\n"
                  "Results calculated from now on are not kept.\n"
                  "Clear the previous calculations to keep new ones.",
                  "Warning!", win::MB_OK | win::MB_ICONWARNING);
}

}  // namespace

int StoreCalcRecord(const Ccalc& record) {
  const int mechanism = MechanismOptions.reaction;
  int index = FindCalcRecord(record, kSameStateAndMechanism, mechanism);
  if (index < 0) {
    if (CalcList.IsFull()) {
      ReportFullList();
      return -1;
    }
    GetDistributionDefaults().debugLog = false;
    index = CalcList.Append(record);
    CalcList.NoteUnsavedResult();
  }
  Ccalc& stored = *CalcList.At(index);
  stored.SetReactionMechanism(mechanism);
  SnapTransmissionsToOne(stored);
  return index;
}

int FindCalcRecord(const Creglage& query, int criterion, int mechanism) {
  if (criterion == kLargestRateOfNuclide) {
    int best = -1;
    for (const int i : CalcList.IndicesOfNuclide(query)) {
      if (best < 0 ||
          CalcList.At(i)->GetResult(kColumnRate) > CalcList.At(best)->GetResult(kColumnRate)) {
        best = i;
      }
    }
    return best;
  }
  if (criterion < kSameNuclide || criterion > kSameStateAndMechanism) return -1;
  for (const int i : CalcList.IndicesOfNuclide(query)) {
    if (Matches(*CalcList.At(i), query, criterion, mechanism)) return i;
  }
  return -1;
}

int CountCalcRecords(const Creglage& query, int criterion, int mechanism) {
  if (CalcList.Last() < 0) return -1;
  if (criterion < kSameNuclide || criterion > kSameStateAndMechanism) return 0;
  int count = 0;
  for (const int i : CalcList.IndicesOfNuclide(query)) {
    if (Matches(*CalcList.At(i), query, criterion, mechanism)) ++count;
  }
  return count;
}

int FindCalcRecordDiffering(const Creglage& query, int criterion, int mechanism) {
  for (const int i : CalcList.IndicesOfNuclide(query)) {
    const Ccalc& record = *CalcList.At(i);
    if (criterion == kSameState && !record.IsSameState(query)) return i;
    if (criterion == kSameNuclideAndMechanism && record.GetReactionMechanism() != mechanism) {
      return i;
    }
  }
  return -1;
}

int FindCalcRecordOfNuclide(const Celement& nuclide) {
  const std::span<const int> indices = CalcList.IndicesOfNuclide(nuclide);
  return indices.empty() ? -1 : indices.front();
}

int RemoveCalcRecordsOfNuclide(const Celement& nuclide) { return CalcList.RemoveNuclide(nuclide); }

void ClearCalcList() { CalcList.Clear(); }

void ResetCalcListFullNotice() { CalcList.ResetFullNotice(); }

// --- Sorting ---

int CompareCalcRecords(const Ccalc& a, const Ccalc& b) {
  auto sign = [](int d) { return (d > 0) - (d < 0); };
  if (const int d = sign(a.GetZ() - b.GetZ())) return d;
  if (const int d = sign(a.GetN() - b.GetN())) return d;
  const int sections = std::min(a.GetChargeStateCount(), b.GetChargeStateCount());
  for (int i = 0; i < sections; ++i) {
    if (const int d = sign(a.GetStageCharge(i) - b.GetStageCharge(i))) return d;
  }
  return sign(a.GetReactionMechanism() - b.GetReactionMechanism());
}

void SortCalcList() {
  std::vector<int> order(static_cast<std::size_t>(CalcList.Last() + 1));
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [](int i, int j) {
    return CompareCalcRecords(*CalcList.At(i), *CalcList.At(j)) > 0;
  });
  CalcList.Reorder(order);
}

// --- The second list ---

void ClearSecondCalcList() { SecondCalcList.Clear(); }

void CopyCalcListToSecondList() {
  SecondCalcList.Clear();
  for (int i = 0; i <= CalcList.Last(); ++i) SecondCalcList.Append(*CalcList.At(i));
}

void AppendToSecondCalcList(const Ccalc& record) { SecondCalcList.Append(record); }
