/*
 * Presents one column of the stored calculation records as a data set for the map builder.
 * MakeTransmissionColumn bundles the column, the mechanism and the scale, and this small record is
 * copied into the functions that FillTransmissionRequest installs. One function tells which
 * nuclides have a record, the other reads their value; both work on the global CalcList, so they
 * reflect its content when they are called.
 */
#include "plot/chains/TransmissionCharacteristics.h"

#include <algorithm>

#include "separator/CalcBlock.h"
#include "transport/CalcListOperations.h"
#include "transport/records/CalcList.h"

int TransCharacteristicMemory = kInitialTransCharacteristic;

namespace {

constexpr int kFirstAbrasionFission = 4;
constexpr int kLastAbrasionFission = 6;
constexpr double kPercent = 100;

// The charge test applies to every column; the mechanism is compared only when the column does not
// combine all reactions.
bool RecordCounts(const TransmissionColumn& column, const Ccalc& record) {
  if (!record.MatchesStripperCharges()) return false;
  return IsAllReactionsColumn(column.column) || record.GetReactionMechanism() == column.mechanism;
}

}  // namespace

// Columns 2 and 6 are answered before the column map is consulted, so their own titles there are
// not used.
std::string TransmissionColumnText(const CalcBlock& columns, int column) {
  if (column == kGlobalTransmissionColumn) return "Global ISOTOPE transmission for all reactions [%]";
  if (column == kTotalTransmissionColumn) return "Total  ION  transmission for selected reaction [%]";
  const ColumnRecord& record = columns.GetColumn(column);
  return (record.blockName.empty() ? std::string() : record.blockName + " - ") + record.title;
}

const char* TransmissionValueUnit(int column) {
  switch (column) {
    case 0: case 1: case 3: return "pps";
    case 4: case 5: return "mb";
    case 7: case 8: return "MeV/u";
    default: return "%";
  }
}

TransmissionColumn MakeTransmissionColumn(const CalcBlock& columns, int column, int mechanism) {
  TransmissionColumn c;
  c.column = column;
  c.mechanism = mechanism;
  // A percent column is stored as a fraction: 0.25 is plotted as 25.
  c.scale = columns.GetColumn(column).percent ? kPercent : 1;
  c.abrasionFission = mechanism >= kFirstAbrasionFission && mechanism <= kLastAbrasionFission;
  return c;
}

int HasStoredRecord(const TransmissionColumn& column, int Z, int N) {
  // The first matching record is enough. The result is an int, 1 or 0, as the populated test of
  // the request.
  for (int index : CalcList.IndicesOfNuclide(Celement(Z, N)))
    if (RecordCounts(column, *CalcList.At(index))) return 1;
  return 0;
}

double StoredColumnValue(const TransmissionColumn& column, const Celement& nucleus) {
  Ccalc query(nucleus.GetZ(), nucleus.GetN());
  query.SetChargesFromStrippers();
  // The criterion follows the same split as RecordCounts: the all-reactions columns match by
  // nuclide alone, the others by state and mechanism.
  const int criterion = IsAllReactionsColumn(column.column) ? kSameNuclide : kSameStateAndMechanism;
  const int index = FindCalcRecord(query, criterion, column.mechanism);
  if (index < 0) return kNoPointValue;
  // The lookup above serves here just to prove that a record exists; the sum is returned without
  // the column's scale.
  if (column.column == kGlobalTransmissionColumn) return SummarizeNucleusRates(query, column.abrasionFission);
  return CalcList.At(index)->GetResult(column.column) * column.scale;
}

void FillTransmissionRequest(const TransmissionColumn& column, PropertyMapRequest& request) {
  MapDataSet set;
  set.name = "trans";
  set.value = [column](const Celement& nucleus, double& error) {
    // Stored values come without an error, so it is marked as unknown for each nucleus.
    error = kNoPointValue;
    return StoredColumnValue(column, nucleus);
  };
  request.dataSets = {set};
  request.populated = [column](int Z, int N) { return HasStoredRecord(column, Z, N); };
  request.skipEndPoint = true;
}

ValueRange TransmissionValueRange(const TransmissionColumn& column, const MapRange& values) {
  ValueRange range;
  if (!IsLogarithmicTransmissionColumn(column.column)) {
    range = {values.lowest - 0.1, values.highest + 0.1};
  } else {
    // A logarithmic axis cannot start at 0, hence the smallest positive value: 0.02 and 40 give
    // 0.01 to 48.
    range = {0.5 * static_cast<float>(values.lowestPositive), 1.2 * values.highest};
  }
  // Matters for the linear case, where a lowest value of 0 would otherwise start the axis at -0.1.
  // The exact comparison works because the scale was set from this same constant.
  if (column.scale == kPercent) range.low = std::max(range.low, 0.0);
  return range;
}
