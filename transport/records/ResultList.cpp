#include "transport/records/ResultList.h"

#include <cstdint>
#include <unordered_map>

#include "settings/MechanismOptions.h"

namespace {

// All charge states are shown, or charge states are not calculated.
bool AllChargeStatesShown() {
  return MechanismOptions.chargeStateOption == 0 || MechanismOptions.plotChargeStates == 1;
}

}  // namespace

bool MatchesStripperChargesAt(int i, int count) {
  if (count <= 0) return false;
  const Ccalc* record = CalcList.At(i % count);
  return record != nullptr && record->MatchesStripperCharges();
}

int CountStripperChargeMatches(int count) {
  if (AllChargeStatesShown()) return count;
  int matches = 0;
  for (int i = 0; i < count; ++i) matches += MatchesStripperChargesAt(i, count) ? 1 : 0;
  return matches;
}

int CountStripperChargeMatches(std::span<const Ccalc* const> records) {
  const int count = static_cast<int>(records.size());
  if (AllChargeStatesShown()) return count;
  int matches = 0;
  for (int i = CalcList.Last() + 1; i < count; ++i) {
    const Ccalc* record = records[static_cast<std::size_t>(i)];
    if (record != nullptr && record->MatchesStripperCharges()) ++matches;
  }
  return matches;
}

bool MatchesSelectionAt(int i, bool checkCharges, bool checkMechanism, int enabled,
                        bool acceptAny) {
  const int length = CalcList.Last() + 1;
  if (enabled <= 0 || length <= 0) return false;
  const Ccalc* record = CalcList.At(i % length);
  return record != nullptr && record->MatchesSelection(checkCharges, checkMechanism, acceptAny);
}

int CountSelectedResults(bool checkCharges, bool checkMechanism, int enabled, bool acceptAny) {
  int count = 0;
  for (int i = 0; i <= CalcList.Last(); ++i) {
    if (MatchesSelectionAt(i, checkCharges, checkMechanism, enabled, acceptAny)) ++count;
  }
  return count;
}

int CountSelected(std::span<const Ccalc* const> records, bool checkCharges, bool checkMechanism,
                  bool acceptAny) {
  const int length = CalcList.Last() + 1;
  if (length <= 0) return 0;
  int count = 0;
  for (std::size_t i = 0; i < records.size(); ++i) {
    const std::size_t j = i % static_cast<std::size_t>(length);
    if (j >= records.size() || records[j] == nullptr) continue;
    if (records[j]->MatchesSelection(checkCharges, checkMechanism, acceptAny)) ++count;
  }
  return count;
}

int GroupResults(std::span<const Ccalc* const> records, std::span<int> out,
                 std::vector<ResultGroup>* groups) {
  const int m = MechanismOptions.chargeStateOption != 0 ? MechanismOptions.plotChargeStates : 1;
  const int allReactions = MechanismOptions.plotReaction;
  std::vector<ResultGroup> table;
  // The groups of each nuclide (key Z, A), so that a record is compared only with the groups of
  // its own nuclide: the list can hold tens of thousands of records.
  std::unordered_map<std::int64_t, std::vector<int>> groupsOfNuclide;
  for (std::size_t j = 0; j < records.size() && j < out.size(); ++j) {
    out[j] = -1;
    const Ccalc* record = records[j];
    if (record == nullptr) continue;
    const bool chargesTakePart = m != 0 || record->MatchesStripperCharges();
    const bool mechanismTakesPart =
        allReactions != 0 || record->GetReactionMechanism() == MechanismOptions.reaction;
    if (!chargesTakePart || !mechanismTakesPart) continue;

    const std::int64_t nuclideKey =
        (static_cast<std::int64_t>(record->GetZ()) << 32) | static_cast<std::uint32_t>(record->GetAInt());
    std::vector<int>& candidates = groupsOfNuclide[nuclideKey];
    bool joined = false;
    for (std::size_t c = 0; c < candidates.size() && !joined; ++c) {
      const int g = candidates[c];
      const Ccalc& head = *records[static_cast<std::size_t>(table[static_cast<std::size_t>(g)].first)];
      joined = (m == 2 && allReactions != 2 &&
                record->GetReactionMechanism() == head.GetReactionMechanism()) ||
               (m != 2 && allReactions == 2 && record->IsSameState(head)) ||
               (m == 2 && allReactions == 2);
      if (joined) {
        ++table[static_cast<std::size_t>(g)].members;
        out[j] = g;
      }
    }
    if (!joined) {
      out[j] = static_cast<int>(table.size());
      candidates.push_back(out[j]);
      table.push_back({static_cast<int>(j), 1});
    }
  }
  if (groups != nullptr) *groups = table;
  return static_cast<int>(table.size());
}
