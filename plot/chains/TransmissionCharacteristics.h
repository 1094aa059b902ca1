#pragma once
// One result column of the stored calculation records (rate, cross section, transmission of a
// block, energies ...) drawn along chains of nuclides or as a map of the chart, as the map
// builder's data set: the values are read from the result list, never recomputed.

#include <string>

#include "plot/chains/PropertyMap.h"

class CalcBlock;

// Head columns the plot names itself.
inline constexpr int kGlobalTransmissionColumn = 2;  // the mechanism index in the records
inline constexpr int kTotalTransmissionColumn = 6;

// The column chosen last (process-wide).
extern int TransCharacteristicMemory;
inline constexpr int kInitialTransCharacteristic = 3;

// The text of a column: its block name and " - " (when it has one) and its title; columns 2 and
// 6 have texts of their own.
std::string TransmissionColumnText(const CalcBlock& columns, int column);
// The unit of the map's values: "pps", "mb", "MeV/u" or "%".
const char* TransmissionValueUnit(int column);
// Whether the column takes a logarithmic value axis (rates, cross sections, transmissions).
inline bool IsLogarithmicTransmissionColumn(int column) { return column <= 5; }

struct TransmissionColumn {
  int column = 3;
  int mechanism = 0;             // the current production mechanism
  double scale = 1;              // 100 for a percent column
  bool abrasionFission = false;  // mechanisms 4 to 6: missing regions estimated (column 2)
};
// The column with its scale from the column map and the mechanism's flags.
TransmissionColumn MakeTransmissionColumn(const CalcBlock& columns, int column, int mechanism);

// Columns 2 and 3 take the records of every mechanism together.
inline bool IsAllReactionsColumn(int column) { return column == 2 || column == 3; }

// The nuclide has a stored record for the plot: its stage charges those of the strippers (or
// charge states not filtered) and, outside columns 2 and 3, the current mechanism.
int HasStoredRecord(const TransmissionColumn& column, int Z, int N);
// The column's value at the nucleus: column 2 the transmission over all reactions in percent,
// any other the stored record's column times the scale; -777 without a record.
double StoredColumnValue(const TransmissionColumn& column, const Celement& nucleus);

// The map builder's request for the chains of the choice; the ranges come from the records.
void FillTransmissionRequest(const TransmissionColumn& column, PropertyMapRequest& request);

// The value range of the plot: above column 5 linear with 0.1 margins; else from half the
// smallest positive value to 1.2 times the largest; a percent column never below 0.
struct ValueRange {
  double low = 0, high = 1;
};
ValueRange TransmissionValueRange(const TransmissionColumn& column, const MapRange& values);
