#include "physics/NuclideRecordTable.h"

#include <algorithm>
#include <vector>

#include "physics/Celement.h"
#include "physics/DatabaseSearch.h"
#include "physics/HalfLifeFromDb.h"

namespace {

constexpr int kFirstZOutsideDatabase = 130;
constexpr int kLargestKeyN = 999;

// The rows by ascending key, and per Z the range of its rows.
struct NuclideRecordTable {
  std::uint64_t revision = 0;  // of NuclideDatabase when read; 0: never read
  std::vector<NuclideRecordRow> rows;
  std::array<int, kFirstZOutsideDatabase + 1> firstRowOfZ{};  // rows of Z: [first[Z], first[Z + 1])
};

NuclideRecordRow ReadCurrentRow() {
  NuclideRecordRow row;
  row.key = CurrentRecordKey(NuclideDatabase);
  for (int field = kFirstRowValueField; field <= kLastRowValueField; ++field) {
    if (field == kDbFieldHalfLifeUnit) continue;
    row.values[field - kFirstRowValueField] = ReadDbFieldValue(NuclideDatabase, field);
  }
  row.halfLifeUnitRow = FindHalfLifeUnitRow(ReadDbFieldText(NuclideDatabase, kDbFieldHalfLifeUnit));
  if (row.halfLifeUnitRow == kHalfLifeRowPrivate) {
    const std::string text = ReadDbFieldText(NuclideDatabase, kDbFieldHalfLife);
    if (!text.empty()) row.note = text.substr(1);
  }
  return row;
}

void Fill(NuclideRecordTable& table) {
  table.rows.clear();
  const std::uint32_t current = NuclideDatabase.current_record;
  for (std::uint32_t record = 1; record <= NuclideDatabase.record_count; ++record) {
    if (d_getrec(NuclideDatabase, record) != kDbfOk) break;
    NuclideRecordRow row = ReadCurrentRow();
    if (row.key / 1000 < kFirstZOutsideDatabase) table.rows.push_back(std::move(row));
  }
  if (current > 0) d_getrec(NuclideDatabase, current);
  std::stable_sort(table.rows.begin(), table.rows.end(),
                   [](const NuclideRecordRow& a, const NuclideRecordRow& b) { return a.key < b.key; });
  std::size_t row = 0;
  for (int Z = 0; Z <= kFirstZOutsideDatabase; ++Z) {
    while (row < table.rows.size() && table.rows[row].key < static_cast<std::uint64_t>(Z) * 1000)
      ++row;
    table.firstRowOfZ[Z] = static_cast<int>(row);
  }
  table.revision = NuclideDatabase.revision;
}

const NuclideRecordTable& CurrentTable() {
  static NuclideRecordTable table;
  if (table.revision != NuclideDatabase.revision) Fill(table);
  return table;
}

}  // namespace

const NuclideRecordRow* FindNuclideRow(const Celement& nuclide) {
  const int Z = nuclide.GetZ(), N = nuclide.GetN();
  if (Z >= kFirstZOutsideDatabase || Z < 0 || N < 0 || N > kLargestKeyN) return nullptr;
  const NuclideRecordTable& table = CurrentTable();
  const auto first = table.rows.begin() + table.firstRowOfZ[Z];
  const auto last = table.rows.begin() + table.firstRowOfZ[Z + 1];
  if (first == last) return nullptr;
  const auto key = static_cast<std::uint64_t>(nuclide.GetCode());
  // Rows of one Z mostly run over consecutive N: the row N - N_first is tried first.
  const std::uint64_t offset = key - first->key;
  if (key >= first->key && offset < static_cast<std::uint64_t>(last - first) &&
      first[static_cast<std::ptrdiff_t>(offset)].key == key &&
      (offset == 0 || first[static_cast<std::ptrdiff_t>(offset) - 1].key != key))
    return &first[static_cast<std::ptrdiff_t>(offset)];
  const auto found = std::lower_bound(first, last, key, [](const NuclideRecordRow& row, std::uint64_t k) {
    return row.key < k;
  });
  return found != last && found->key == key ? &*found : nullptr;
}
