// A document with every global section, user cross sections with a differential record and
// results of several charge states: written, read and written again gives the same bytes.

#include "documents/setup/CrossSectionSections.h"
#include "separator/BlockCible.h"
#include "models/DifCcross.h"
#include "tests/documents/setupsections/SetupSectionsTestSupport.h"

namespace {

void FillDocument() {
  CSfile& list = UserCrossSectionList;
  list.AddRow(Celement(20, 28), 12.5, 0.5, 0);
  list.AddRow(Celement(50, 82), 0.003, 0.001, 1);
  list.AddRow(Celement(1, 1), 250.0, 10.0, 0);
  distribution2 table(0.0, 180.0, 3);
  const double angles[] = {0.0, 30.0, 95.5, 180.0};
  const double values[] = {12.5, 7.25, 0.125, 0.0};
  for (int i = 0; i < 4; ++i) table.SetPoint(i, angles[i], values[i]);
  table.UpdateRangeFromX();
  DifCcross record;
  record.SetOmegaDistribution(table);
  record.SetComment("elastic, measured");
  record.Ex1 = 2.0;
  record.Ex2 = 3.5;
  list.AttachDifCross(1, &record);
  list.ShowCSinPlot = 1;
  SetupDocument.title = "every section";

  // The same nuclide in three charge-state combinations, and a second nuclide.
  const int charges[][2] = {{20, 20}, {20, 18}, {19, 18}};
  double rate = 1.5e3;
  for (const auto& q : charges) {
    Creglage state(20, 28);
    state.SetStageCharge(0, q[0]);
    state.SetStageCharge(1, q[1]);
    Ccalc result(state);
    result.EnsureResultRow();
    result.SetResult(0, rate);
    result.SetResult(1, 0.5);
    result.SetResult(3, 1.0);
    rate /= 7.0;
    CalcList.Append(result);
  }
  Ccalc tin(50, 82);
  tin.EnsureResultRow();
  tin.SetResult(0, 2.0e-4);
  CalcList.Append(tin);
}

TEST_F(SetupSectionsTest, ADocumentWithEverySectionIsWrittenBackByteForByte) {
  FillDocument();
  const auto first = documents_ / "first.zad";
  const auto second = documents_ / "second.zad";
  ASSERT_EQ(WriteSetupFile(first, kSetupModeDocument), 1);
  ResetLists();
  ASSERT_EQ(ReadFile(first), 1);
  EXPECT_EQ(UserCrossSectionList.GetRowCount(), 3);
  EXPECT_EQ(CountUserDifferentialRows(UserCrossSectionList), 1);
  EXPECT_EQ(CalcList.Last(), 3);
  ASSERT_EQ(WriteSetupFile(second, kSetupModeDocument), 1);
  const std::string firstText = Undated(first);
  const std::string secondText = Undated(second);
  // The file path differs only by its name.
  EXPECT_EQ(firstText.substr(firstText.find("Title")), secondText.substr(secondText.find("Title")));
  EXPECT_NE(firstText.find("[DiffCS0000]"), std::string::npos);
  EXPECT_NE(firstText.find("[Calculations]"), std::string::npos);
}

}  // namespace

namespace {

// A target of two elements, read after another document (whose reading leaves the target one of
// silicon alone), keeps both.
TEST_F(SetupSectionsTest, ATargetOfSeveralElementsReadsBackWhole) {
  BLOCK_Cible& target = *BlockLine.target;
  target.EnableMixture();
  target.SetIngredientZ(0, 6, true);
  target.SetIngredientUsed(1, true, true);
  target.SetIngredientZ(1, 1, true);
  target.SetIngredientAtoms(1, 2, true);
  const auto file = documents_ / "polyethylene.zad";
  ASSERT_EQ(WriteSetupFile(file, kSetupModeDocument), 1);
  for (int reading = 0; reading < 2; ++reading) {
    ASSERT_EQ(ReadFile(file), 1);
    ASSERT_TRUE(target.IsIngredientUsed(1)) << reading;
    EXPECT_EQ(target.GetIngredientZ(1), 1);
    EXPECT_EQ(target.GetIngredientAtoms(1), 2);
  }
}

}  // namespace
