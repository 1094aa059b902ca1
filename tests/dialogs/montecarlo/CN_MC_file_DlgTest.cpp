// The rays generator dialog driven headless: the ranges of its counts, the spatial unit in the
// field names, and the preset layouts of the output modes.

#include "dialogs/montecarlo/CN_MC_file_Dlg.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/win/ScriptedMessageBox.h"
#include "tests/separator/LineTestSupport.h"
#include "tests/support/DialogTesting.h"

namespace {

class RaysGeneratorTest : public FreshLine {
 protected:
  void SetUp() override {
    FreshLine::SetUp();
    new TestOpticBlock(kBlockDrift, "D1");
    SetMCRayGeneratorDefaults(data_);
  }
  void TearDown() override {
    dialog_.reset();
    FreshLine::TearDown();
  }
  TCN_MC_file_Dlg& Open() {
    dialog_ = std::make_unique<TCN_MC_file_Dlg>(nullptr, data_, &block_, 0, "36Ar\nProjectile Fragmentation");
    EXPECT_TRUE(dialog_->Create());
    return *dialog_;
  }
  // The refusal of a value typed into a cell, empty when accepted.
  std::string RefusalOf(TEdit* TCN_MC_file_Dlg::*cell, const char* value) {
    messages_.Clear();
    TCN_MC_file_Dlg& d = Open();
    Type(d.*cell, value);
    d.CmOk();
    return messages_.Messages().empty() ? "" : messages_.Messages()[0].text;
  }

  s_RayFileData data_;
  int block_ = 0;
  win::ScriptedMessageBox messages_;
  std::unique_ptr<TCN_MC_file_Dlg> dialog_;
};

TEST_F(RaysGeneratorTest, CountsOutsideTheirRangesAreRefused) {
  struct Case {
    TEdit* TCN_MC_file_Dlg::*cell;
    const char* value;
    const char* refusal;
  } cases[] = {
      {&TCN_MC_file_Dlg::fieldCount, "16", "Range is 1 .. 15"},
      {&TCN_MC_file_Dlg::fieldCount, "15", ""},
      {&TCN_MC_file_Dlg::rayCount, "0", "Range is 1 .. 1e6"},
      {&TCN_MC_file_Dlg::rayCount, "1000001", "Range is 1 .. 1e6"},
      {&TCN_MC_file_Dlg::rayCount, "1000000", ""},
      {&TCN_MC_file_Dlg::locationCount, "11", "Range is 1 .. 10"},
      {&TCN_MC_file_Dlg::locationCount, "0", "Range is 1 .. 10"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(RefusalOf(c.cell, c.value), c.refusal);
  }
  EXPECT_EQ(data_.rayCount, 1000000);
}

TEST_F(RaysGeneratorTest, CentimetresRenameTheSpatialFieldsAndKeepTheSelections) {
  data_.fieldOrder[0] = 0;
  data_.fieldOrder[1] = 5;
  data_.fieldOrder[2] = 15;
  TCN_MC_file_Dlg& d = Open();
  EXPECT_EQ(d.fields[0]->GetText(), "X [mm]");
  Click(d.centimetres);
  EXPECT_EQ(d.fields[0]->GetText(), "X [cm]");
  EXPECT_EQ(d.fields[1]->GetText(), "Radial [cm]");
  EXPECT_EQ(d.fields[2]->GetText(), "Range (cm)");
  EXPECT_EQ(d.fields[3]->GetSelIndex(), 3);
  d.CmOk();
  EXPECT_EQ(data_.unit, 1);
}

TEST_F(RaysGeneratorTest, OutputModesShowTheOutsideRaysLayoutAndLockIt) {
  TCN_MC_file_Dlg& d = Open();
  // The two sign conventions name the codes they serve.
  EXPECT_EQ(d.modeRadios[2]->GetText(), "2:  X n = - X   ;   Y' n = - Y'   (OT)");
  EXPECT_EQ(d.modeRadios[3]->GetText(), "3:  X' n = - X' ;   Y' n = - Y'   (MP)");
  Click(d.modeRadios[2]);
  EXPECT_FALSE(d.fields[0]->IsWindowEnabled());
  EXPECT_FALSE(d.fieldCount->IsWindowEnabled());
  EXPECT_FALSE(d.centimetres->IsWindowEnabled());
  EXPECT_EQ(d.fields[0]->GetText(), "Z (atomic number)");
  EXPECT_EQ(d.locationCount->GetText(), "1");
  d.CmOk();
  EXPECT_EQ(data_.mode, 2);
  EXPECT_EQ(data_.unit, 0);
}

}  // namespace
