#include "documents/options/CompoundProfile.h"

#include <gtest/gtest.h>

#include "physics/Compound.h"
#include "platform/win/Profile.h"
#include "tests/support/ParamCases.h"
#include "tests/support/TemporaryFolder.h"

namespace {

struct LayerCase {
  const char* name;
  const char* fileText;   // lines of section [L]
  const char* defaultLine;
  int slots;
  std::vector<int> Z;
  std::vector<int> atoms;
  bool gas;
  int unit;
  double thickness;
  double density;
};
PRINT_CASE_AS_NAME(LayerCase)

class CompoundProfileRead : public ::testing::TestWithParam<LayerCase> {};

TEST_P(CompoundProfileRead, FillsTheLayer) {
  const LayerCase& c = GetParam();
  TemporaryFolder folder;
  const win::Profile profile(folder.WriteFile("layer.ini", std::string("[L]\n") + c.fileText));
  Compound layer(14, 100.0, 0);
  ReadCompoundProfile(profile, "L", layer, c.defaultLine);

  EXPECT_EQ(layer.CountIngredients(), c.slots);
  for (std::size_t i = 0; i < c.Z.size(); ++i) {
    EXPECT_EQ(layer.GetIngredientZ(static_cast<int>(i)), c.Z[i]);
    EXPECT_EQ(layer.GetIngredientAtoms(static_cast<int>(i)), c.atoms[i]);
  }
  EXPECT_EQ(layer.IsGas(), c.gas);
  EXPECT_EQ(layer.GetUnit(), c.unit);
  EXPECT_DOUBLE_EQ(layer.GetThickness(), c.thickness);
  EXPECT_DOUBLE_EQ(layer.GetDensity(), c.density);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, CompoundProfileRead,
    ::testing::Values(
        // Without element lines: hydrogen (10 atoms, weight 1) and carbon (4 atoms, weight 12).
        LayerCase{"GasOfTheDefaultLine", "", "2,0,500000,0.00012,0,1", 2, {1, 6}, {10, 4}, true, 0, 500000, 0.00012},
        LayerCase{"CountAboveFiveReadsFive", "detector=9,1,2.5,3.5,0,0\ningradient1=26,1,55.8\n", "", 5,
                  {26, 6, 6, 6, 6}, {1, 4, 4, 4, 4}, false, 1, 2.5, 3.5},
        LayerCase{"CountZeroKeepsSlotZero", "detector=0,0,10,2.0,0,0\n", "", 1, {14}, {1}, false, 0, 10, 2.0},
        LayerCase{"ElementLinesOfTheFile", "detector=2,0,100,1.5,0,0 ; comment\ningradient1=6,2,12.011\ningradient2=8,1,15.999\n",
                  "", 2, {6, 8}, {2, 1}, false, 0, 100, 1.5}),
    [](const ::testing::TestParamInfo<LayerCase>& info) { return std::string(info.param.name); });

TEST(CompoundProfileWrite, WritesNumberedLinesOfTheSlotsInUse) {
  TemporaryFolder folder;
  const std::filesystem::path file = folder / "layer.ini";
  Compound layer(1, 1000.0, 0);
  layer.EnableMixture();
  layer.SetIngredientUsed(2, true, false);
  layer.SetIngredientZ(2, 8, false);
  layer.SetIngredientAtoms(0, 2, true);
  layer.SetDensity(0.9);
  win::Profile profile(file);
  WriteCompoundProfile(profile, "L", layer);
  ASSERT_TRUE(profile.Save());

  EXPECT_EQ(win::GetPrivateProfileString("L", "detector", "", 199, file),
            "2,0,1000,0.9,0.000,0  ; Number,State,Thickness,density,angle,SolidGas");
  EXPECT_EQ(win::GetPrivateProfileString("L", "ingradient2", "", 199, file).substr(0, 4), "8,1,");
  const win::Profile again(file);
  Compound copy(14, 1.0, 1);
  ReadCompoundProfile(again, "L", copy, "");
  EXPECT_EQ(copy.GetIngredientZ(1), 8);
  EXPECT_EQ(copy.GetIngredientAtoms(0), 2);
  EXPECT_DOUBLE_EQ(copy.GetDensity(), 0.9);
}

}  // namespace
