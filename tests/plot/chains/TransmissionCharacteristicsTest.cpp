// The transmission characteristics against direct reads of the result list: column 2 over all
// reactions, percent columns, the mechanism filter, chains never calculated, texts and units.

#include "plot/chains/TransmissionCharacteristics.h"

#include <gtest/gtest.h>

#include "plot/chains/PlotChoice.h"
#include "separator/BlockLine.h"
#include "separator/CalcBlock.h"
#include "settings/MechanismOptions.h"
#include "tests/transport/engine/FreshTransportState.h"
#include "transport/CalcListOperations.h"
#include "transport/records/CalcList.h"

namespace {

constexpr int kTargetTransmissionColumn = kHeadColumns;  // the target block's first column (percent)

class TransmissionCharacteristicsTest : public TransportLine {
 protected:
  static void Store(int Z, int N, int mechanism, double rate, double transmission) {
    Ccalc record(Z, N);
    record.SetReactionMechanism(mechanism);
    record.SetResult(kColumnRate, rate);
    record.SetResult(kColumnReactionTotal, rate);
    record.SetResult(kColumnAllReactionsTotal, 15.0);
    record.SetResult(kColumnCrossSectionTarget, 1.0 + mechanism);
    record.SetResult(kColumnTotalTransmission, transmission);
    record.SetResult(kTargetTransmissionColumn, 0.25);
    CalcList.Append(record);
  }
  TransmissionColumn Column(int c, int mechanism = 0) const {
    return MakeTransmissionColumn(*BlockLine.columnMap, c, mechanism);
  }
  PropertyMapRequest Isotopes(const TransmissionColumn& column, int lower, int upper) {
    PropertyMapRequest request;
    request.plotType = kPlotIsotopes;
    request.axis = kAxisN;
    request.lower = lower;
    request.upper = upper;
    FillTransmissionRequest(column, request);
    return request;
  }
};

}  // namespace

TEST_F(TransmissionCharacteristicsTest, ColumnTwoIsTheTransmissionOverAllReactionsInPercent) {
  Store(40, 60, 0, 10.0, 0.1);
  Store(40, 60, 4, 5.0, 0.5);
  const double direct = SummarizeNucleusRates(Celement(40, 60), false);
  ASSERT_GT(direct, 0);
  // Whichever mechanism is current, both records count.
  for (int mechanism : {0, 4})
    EXPECT_DOUBLE_EQ(StoredColumnValue(Column(kGlobalTransmissionColumn, mechanism), Celement(40, 60)), direct);
  EXPECT_EQ(HasStoredRecord(Column(kGlobalTransmissionColumn, 1), 40, 60), 1);
}

TEST_F(TransmissionCharacteristicsTest, APercentColumnIsScaledAndItsAxisNeverStartsBelowZero) {
  Store(40, 60, 0, 10.0, 0.1);
  const TransmissionColumn column = Column(kTargetTransmissionColumn);
  EXPECT_DOUBLE_EQ(column.scale, 100);
  EXPECT_DOUBLE_EQ(StoredColumnValue(column, Celement(40, 60)), 25.0);
  MapRange values;
  values.Add(60, -3.0);
  values.Add(61, 25.0);
  const ValueRange range = TransmissionValueRange(column, values);
  EXPECT_EQ(range.low, 0.0);
  EXPECT_DOUBLE_EQ(range.high, 25.1);
}

TEST_F(TransmissionCharacteristicsTest, RateColumnsRunFromHalfTheSmallestPositiveValue) {
  MapRange values;
  values.Add(60, 0.0);
  values.Add(61, 4e-3);
  values.Add(62, 2.0);
  const ValueRange range = TransmissionValueRange(Column(kColumnRate), values);
  EXPECT_NEAR(range.low, 2e-3, 1e-9);
  EXPECT_DOUBLE_EQ(range.high, 2.4);
}

TEST_F(TransmissionCharacteristicsTest, RecordsOfAnotherMechanismAreNotReadOutsideTheAllReactionsColumns) {
  Store(40, 60, 4, 5.0, 0.5);
  EXPECT_EQ(HasStoredRecord(Column(kColumnCrossSectionTarget, 0), 40, 60), 0);
  EXPECT_EQ(StoredColumnValue(Column(kColumnCrossSectionTarget, 0), Celement(40, 60)), kNoPointValue);
  EXPECT_DOUBLE_EQ(StoredColumnValue(Column(kColumnCrossSectionTarget, 4), Celement(40, 60)), 5.0);
  EXPECT_EQ(HasStoredRecord(Column(kColumnAllReactionsTotal, 0), 40, 60), 1);
}

TEST_F(TransmissionCharacteristicsTest, AChainNeverCalculatedIsLeftOut) {
  for (int N = 58; N <= 62; ++N) Store(40, N, 0, 1.0 + N, 0.1);
  Store(42, 60, 0, 3.0, 0.1);
  const PropertyMap map = BuildPropertyMap(Isotopes(Column(kColumnRate), 40, 42));
  ASSERT_EQ(map.curves.size(), 3u);
  ASSERT_TRUE(map.curves[0].values);
  EXPECT_EQ(map.curves[0].first, 58);
  EXPECT_DOUBLE_EQ(map.curves[0].values->GetValue(2), 61.0);  // N = 60
  EXPECT_FALSE(map.curves[1].values);                         // Z = 41
  EXPECT_EQ(map.curves[2].name, "Z=42");
  EXPECT_DOUBLE_EQ(map.values.highest, 63.0);
  EXPECT_DOUBLE_EQ(map.values.lowAxis, 58);
  EXPECT_DOUBLE_EQ(map.values.highAxis, 62);
}

TEST_F(TransmissionCharacteristicsTest, ColumnTextsAndUnits) {
  const CalcBlock& columns = *BlockLine.columnMap;
  EXPECT_EQ(TransmissionColumnText(columns, 2), "Global ISOTOPE transmission for all reactions [%]");
  EXPECT_EQ(TransmissionColumnText(columns, 6), "Total  ION  transmission for selected reaction [%]");
  EXPECT_EQ(TransmissionColumnText(columns, 4), "X-Section in target    (mb)");
  EXPECT_EQ(TransmissionColumnText(columns, kTargetTransmissionColumn),
            columns.GetColumn(kTargetTransmissionColumn).blockName + " - Block transmission     (%)");
  const struct {
    int column;
    const char* unit;
  } units[] = {{0, "pps"}, {1, "pps"}, {3, "pps"}, {4, "mb"}, {5, "mb"}, {7, "MeV/u"}, {8, "MeV/u"}, {2, "%"}, {6, "%"},
               {12, "%"}};
  for (const auto& u : units) EXPECT_STREQ(TransmissionValueUnit(u.column), u.unit) << u.column;
}
