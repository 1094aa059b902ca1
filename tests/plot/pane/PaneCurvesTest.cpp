// Loading curves into one-dimensional panes: which entries become curves, their labels, names,
// weights and errors, and the per-block loader's groups and rate shares.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "distributions/distribution.h"
#include "distributions/distribution2.h"
#include "physics/Globals.h"
#include "plot/pane/PlotPane.h"
#include "settings/MechanismOptions.h"
#include "tests/separator/LineTestSupport.h"
#include "transport/records/CalcList.h"

namespace {

// The grid from 0 to 10 in 10 bins has 11 points, so the loop runs to i = 10 inclusive; stopping
// at 9 would leave the last point unset. The area under such a curve is 10 times the value, which
// the share test at the end relies on.
std::unique_ptr<distribution> Flat(double value, const char* label = nullptr) {
  auto d = std::make_unique<distribution>(0.0, 10.0, 10, nullptr, label);
  for (int i = 0; i <= 10; ++i) d->SetValue(i, value);
  return d;
}

// Reads the label of the curve the pane holds, which the loaders rewrite, not that of the
// distribution passed in.
std::string Label(const PaneCurve& c) { return c.curve->GetLabel(); }

// The number in a label counts the curves kept, not the entries passed: the second entry has
// weight 0, so the third becomes curve 1 with the label "01 plot1" while keeping its own name,
// weight and values.
TEST(PaneCurves, EntriesOfWeightZeroAreSkippedAndTheRestNumberedInOrder) {
  auto a = Flat(1), b = Flat(2), c = Flat(3);
  const distribution* dists[] = {a.get(), b.get(), c.get()};
  const char* names[] = {"first", "second", "third"};
  const double weights[] = {1, 0, 2};
  TMyPlot pane(nullptr);
  // The first number after the weights is the legend mode and the second one the drawing method;
  // AddedCurvesNumberOnFromTheCurvesHeld reads both back.
  pane.SetDistributionCurves(3, dists, names, weights, 1, true, 0, false);
  ASSERT_EQ(pane.itemCount, 2);
  EXPECT_EQ(pane.kind, kPaneDistributionCurves);
  EXPECT_EQ(Label(pane.curves[0]), "00 plot1");
  EXPECT_EQ(Label(pane.curves[1]), "01 plot1");
  EXPECT_EQ(pane.curves[0].weight, 1);
  EXPECT_EQ(pane.curves[1].weight, 2);
  EXPECT_EQ(pane.curves[1].name, "third");
  EXPECT_EQ(pane.curves[1].curve->GetValue(3), 3) << "a copy of the third distribution";
  EXPECT_EQ(pane.blockIndex, -1);
}

// The two entries differ only in their label. Since loading replaces that label by the running
// number, a setting fragment can afterwards be told only by its flag, which has to be set from the
// source's label.
TEST(PaneCurves, SettingFragmentIsRecognisedByItsLabelWhichIsThenReplaced) {
  auto a = Flat(1), b = Flat(1, "Reglage");
  const distribution* dists[] = {a.get(), b.get()};
  const double weights[] = {1, 1};
  TMyPlot pane(nullptr);
  pane.SetDistributionCurves(2, dists, nullptr, weights, 1, true, 0, false);
  EXPECT_FALSE(pane.curves[0].isSettingFragment);
  EXPECT_TRUE(pane.curves[1].isSettingFragment);
  EXPECT_EQ(Label(pane.curves[1]), "01 plot1");
  EXPECT_EQ(pane.curves[0].name, " ") << "without names every name is one blank";
  EXPECT_EQ(pane.curves[1].name, " ");
}

// Distributions, names and weights are parallel lists, so a null distribution takes its name
// "gone" out with it, while a null name beside a real distribution still gives a curve, named with
// one blank.
TEST(PaneCurves, NullDistributionsAndNamesAreSkippedByEveryLoader) {
  auto a = Flat(1);
  const distribution2 a2(*a);
  const distribution2* dists2[] = {nullptr, &a2};
  const char* names[] = {"gone", nullptr};
  const double weights[] = {1, 1};
  TMyPlot pane(nullptr);
  pane.SetDistribution2Curves(2, dists2, names, weights, 1, true, 0, false);
  ASSERT_EQ(pane.itemCount, 1);
  EXPECT_EQ(pane.kind, kPaneDistribution2Curves);
  EXPECT_EQ(pane.curves[0].name, " ");
  // This loader labels its first curve 02, where SetDistributionCurves starts at 00.
  EXPECT_EQ(Label(pane.curves[0]), "02 plot1");

  const distribution* dists[] = {nullptr, a.get()};
  // Curves of the other distribution type can be added to a pane loaded with distribution2 curves.
  // Of the two entries only the second counts, so the pane goes from one curve to two.
  pane.AddDistributionCurves(2, dists, names, weights);
  ASSERT_EQ(pane.itemCount, 2);
  EXPECT_EQ(pane.curves[1].name, " ");
}

// The new label continues from the number of curves already in the pane: two are held as 00 and
// 01, so the added one becomes 02. Adding takes no options, and those of the first load stay in
// force.
TEST(PaneCurves, AddedCurvesNumberOnFromTheCurvesHeld) {
  auto a = Flat(1), b = Flat(2), c = Flat(3);
  const distribution* two[] = {a.get(), b.get()};
  const double weights[] = {1, 1};
  TMyPlot pane(nullptr);
  pane.SetDistributionCurves(2, two, nullptr, weights, 2, false, 4, true);
  const distribution* one[] = {c.get()};
  const char* names[] = {"added"};
  pane.AddDistributionCurves(1, one, names, weights);
  ASSERT_EQ(pane.itemCount, 3);
  EXPECT_EQ(Label(pane.curves[2]), "02 plot1");
  EXPECT_EQ(pane.legendMode, 2) << "adding keeps the options";
  EXPECT_EQ(pane.drawMethod, 4);
}

// An error curve is attached only if it has a value other than 0 and its index names a curve held.
// Here only index 0 does: 1 is one past the end and -1 lies before the start, and both calls leave
// the pane as it was.
TEST(PaneCurves, ErrorsOfAllZeroOrForABadIndexAreNotAttached) {
  auto a = Flat(1), zero = Flat(0), error = Flat(0.5), error2 = Flat(0.25);
  const distribution* dists[] = {a.get()};
  const double weights[] = {1};
  TMyPlot pane(nullptr);
  pane.SetDistributionCurves(1, dists, nullptr, weights, 1, true, 0, false);
  pane.SetCurveErrors(0, zero.get());
  pane.SetCurveErrors(1, error.get());
  pane.SetCurveErrors(-1, error.get());
  EXPECT_EQ(pane.curves[0].errors, nullptr);
  pane.SetCurveErrors(0, error.get());
  pane.SetCurveErrors(0, error2.get());
  ASSERT_NE(pane.curves[0].errors, nullptr);
  EXPECT_EQ(pane.curves[0].errors->GetValue(2), 0.25) << "the second one overwrites the first";
  // A second call for the same curve replaces the first errors; it does not move on to the errors2
  // slot.
  EXPECT_EQ(pane.curves[0].errors2, nullptr);
}

// Whoever copies a pane and wants its error bars has to call SetCurveErrors on the copy again.
// Weight, name, kind and drawing method come across.
TEST(PaneCurves, CopyTakesCurvesAndOptionsButNotErrors) {
  auto a = Flat(1), error = Flat(0.5);
  const distribution* dists[] = {a.get()};
  const char* names[] = {"n"};
  const double weights[] = {3};
  TMyPlot source(nullptr), copy(nullptr);
  source.SetDistributionCurves(1, dists, names, weights, 0, true, 5, true);
  source.SetCurveErrors(0, error.get());
  copy.CopyCurvesFrom(source);
  ASSERT_EQ(copy.itemCount, 1);
  EXPECT_EQ(copy.kind, kPaneDistributionCurves);
  EXPECT_EQ(copy.curves[0].weight, 3);
  EXPECT_EQ(copy.curves[0].name, "n");
  EXPECT_EQ(copy.curves[0].errors, nullptr);
  EXPECT_EQ(copy.drawMethod, 5);
}

TEST(PaneCurves, SingleCurveIsTheSettingFragmentOfWeightOne) {
  auto a = Flat(1);
  TMyPlot pane(nullptr);
  // The distribution2 is a temporary that is gone after this statement, so the pane must keep a
  // copy of its own for the label read below. The source has no label: here the loader itself
  // makes the curve the setting fragment.
  pane.SetSingleCurve(distribution2(*a), "alone", 1, true, 3, false);
  ASSERT_EQ(pane.itemCount, 1);
  EXPECT_TRUE(pane.curves[0].isSettingFragment);
  EXPECT_EQ(pane.curves[0].weight, 1);
  EXPECT_EQ(Label(pane.curves[0]), "02 plot1");
}

// A null text leaves only the title alone; the numbers are replaced all the same, so the box shows
// the old title with the counts of the second call.
TEST(PaneMarks, FitResultWithoutTextKeepsTheTitle) {
  TMyPlot pane(nullptr);
  pane.SetFitResult("model vs data", 1, 2, 3, 4, 5, 6);
  pane.SetFitResult(nullptr, 7, 8, 9, 10, 11, 12);
  ASSERT_TRUE(pane.fitBox.text.has_value());
  EXPECT_EQ(*pane.fitBox.text, "model vs data");
  EXPECT_EQ(pane.fitBox.thisCount, 7);
  EXPECT_EQ(pane.fitBox.almostCount, 8);
  EXPECT_EQ(pane.fitBox.almostLod, 12);
}

// There are five slots. Marks 1 to 4 fill the first four, mark 5 takes the last, and mark 6
// overwrites it, so the count stays at 5 and the x values end as 1, 2, 3, 4, 6. A pane of block
// curves takes no marks and returns 0.
TEST(PaneMarks, ChartMarksKeepTheFirstFourAndTheLast) {
  TMyPlot curvesPane(nullptr);
  curvesPane.kind = kPaneBlockCurves;
  EXPECT_EQ(curvesPane.SetChartMark(1, 1, 0.4), 0);
  EXPECT_EQ(curvesPane.chartMarkCount, 0);

  TMyPlot map(nullptr);
  map.kind = kPaneCellMap;
  int count = 0;
  for (int i = 1; i <= 6; ++i) count = map.SetChartMark(i, 10 * i, 0.25);
  EXPECT_EQ(count, 5);
  const double xs[] = {1, 2, 3, 4, 6};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(map.chartMarks[i].x, xs[i]) << i;
}

// The per-block loader over calculated nuclides.
class BlockCurvesTest : public FreshLine {
 protected:
  // The calculation list and MechanismOptions are global, so each test starts from an empty list
  // and the same two plot options; a test that needs others sets them itself.
  void SetUp() override {
    FreshLine::SetUp();
    ClearCalcList();
    MechanismOptions.plotReaction = 0;
    MechanismOptions.plotChargeStates = 1;
  }
  void TearDown() override {
    ClearCalcList();
    FreshLine::TearDown();
  }

  // The share goes into column kHeadColumns, so a test sees it in the curve names only when it
  // passes that same column to the loader.
  Ccalc Record(int Z, int N, double share) {
    Ccalc record(Z, N);
    record.SetReactionMechanism(0);
    record.SetResult(kHeadColumns, share);  // the target's transmission column
    return record;
  }
};

// The same two records are loaded three times and only the column changes: -1 gives the bare
// nuclide name, a column with a share appends it, and one with a share of 0 gives the bare name
// again. Each load replaces the curves of the one before.
TEST_F(BlockCurvesTest, NamesCarryTheShareOfTheBlockColumnOnlyForAValidBlock) {
  const Ccalc a = Record(16, 26, 0.25), b = Record(17, 26, 0.5);
  auto da = Flat(1), db = Flat(2);
  const distribution* dists[] = {da.get(), db.get()};
  const Ccalc* records[] = {&a, &b};
  const double weights[] = {1, 1};
  TMyPlot pane(nullptr);
  pane.SetBlockDistributionCurves(2, dists, records, -1, weights, 1, true, 0, false);
  ASSERT_EQ(pane.itemCount, 2);
  EXPECT_EQ(pane.kind, kPaneBlockCurves);
  EXPECT_EQ(pane.curves[0].name, a.GetName(10, 0, -2));
  EXPECT_EQ(Label(pane.curves[1]), "01 plot0");

  pane.SetBlockDistributionCurves(2, dists, records, kHeadColumns, weights, 1, true, 0, false);
  const bool fraction = BlockLine.columnMap->GetColumn(kHeadColumns).percent;
  // 0.25 is exact in binary and lies halfway between 0.2 and 0.3; printing one decimal rounds it
  // to the even digit, hence ":0.2".
  EXPECT_EQ(pane.curves[0].name, a.GetName(10, 0, -2) + (fraction ? ":25.0%" : ":0.2"));

  pane.SetBlockDistributionCurves(2, dists, records, kColumnMechanism, weights, 1, true, 0,
                                  false);
  EXPECT_EQ(pane.curves[0].name, a.GetName(10, 0, -2)) << "a share of 0 is not appended";
}

// Both records are Z 16, N 26 and differ in share and in the charge at stage 1. The unequal areas
// matter: a plain mean of the shares would be 0.4, not the 0.5 expected here.
TEST_F(BlockCurvesTest, RecordsOfOneNuclideSummedIntoOneCurveWithAnAreaWeightedShare) {
  MechanismOptions.chargeStateOption = 1;
  MechanismOptions.plotChargeStates = 2;
  MechanismOptions.sectionElectrons = {0, 1};
  Ccalc a = Record(16, 26, 0.2), b = Record(16, 26, 0.6);
  b.SetStageCharge(1, 15);
  auto da = Flat(1), db = Flat(3);
  const distribution* dists[] = {da.get(), db.get()};
  const Ccalc* records[] = {&a, &b};
  const double weights[] = {1, 1};
  TMyPlot pane(nullptr);
  // Must be set before the load, because the records are grouped while loading.
  pane.chargeStateMode = 1;
  pane.SetBlockDistributionCurves(2, dists, records, kHeadColumns, weights, 1, true, 0, false);
  ASSERT_EQ(pane.itemCount, 1);
  // The weight of the group stays 1; the weights of its two records are not added up.
  EXPECT_EQ(pane.curves[0].weight, 1);
  // Areas 10 and 30: share (10 x 0.2 + 30 x 0.6) / 40 = 0.5.
  const bool fraction = BlockLine.columnMap->GetColumn(kHeadColumns).percent;
  EXPECT_EQ(pane.curves[0].name, a.GetName(10, 0, -2) + (fraction ? ":50.0%" : ":0.5"));
}

}  // namespace
