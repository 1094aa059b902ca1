// The effective-length and field calibration sub-dialogs of the multipole dialog.
#include <gtest/gtest.h>

#include "dialogs/blocks/optical/QuadCalibrDlg.h"
#include "dialogs/blocks/optical/QuadEffLenDlg.h"
#include "physics/FileNameEntries.h"
#include "separator/BlockDrift.h"
#include "tests/dialogs/blocks/optical/CalibrationFolderFixture.h"

namespace {

class QuadSubDialogsTest : public CalibrationFolderTest {
 protected:
  void SetUp() override {
    CalibrationFolderTest::SetUp();
    folder_.WriteFile("calibrations/q1.cal", "2 3\n0 0\n100 5\n200 10\n");
    drift_ = static_cast<BLOCK_Drift*>(Add(kBlockDrift, "Q1"));
    drift_->SetMode(kDriftMagneticMultipole);
  }
  static void Choose(TDialog& d, int firstId, int count, int chosen) {
    for (int i = 0; i < count; ++i)
      d.ControlById<TRadioButton>(firstId + i)->SetChecked(i == chosen);
    d.EvCommand(firstId + chosen);
  }
  static std::string Cell(TDialog& d, int id) { return d.ControlById<TEdit>(id)->GetText(); }

  BLOCK_Drift* drift_ = nullptr;
};

TEST_F(QuadSubDialogsTest, CoefficientIsWritableOnlyInTheCalculatedMode) {
  drift_->SetEffectiveLengthCoefficient(0.7);
  const struct {
    int mode;
    bool writable;
    double storedCoefficient;
  } cases[] = {{0, false, 0.7}, {1, false, 0.7}, {2, true, 0.4}};
  for (const auto& c : cases) {
    drift_->SetEffectiveLengthCoefficient(0.7);
    TQuadEffLen d(nullptr, *drift_);
    ASSERT_TRUE(d.Create());
    EXPECT_FALSE(d.ControlById<TRadioButton>(IDC_LEFF_MODE0 + 3)->IsWindowEnabled());
    Choose(d, IDC_LEFF_MODE0, 4, c.mode);
    EXPECT_EQ(!d.ControlById<TEdit>(IDC_LEFF_COEFFICIENT)->IsReadOnly(), c.writable) << c.mode;
    d.ControlById<TEdit>(IDC_LEFF_COEFFICIENT)->SetText("0.4");
    d.EvCommand(win::IDOK);
    EXPECT_EQ(drift_->GetEffectiveLengthMode(), c.mode);
    EXPECT_DOUBLE_EQ(drift_->GetEffectiveLengthCoefficient(), c.storedCoefficient) << c.mode;
  }
}

TEST_F(QuadSubDialogsTest, WithoutACalibrationFileOnlyTheField) {
  double field = 7.5;
  TQuadCalibr d(nullptr, *drift_, field);
  ASSERT_TRUE(d.Create());
  EXPECT_EQ(d.CalibrationState(), 0);
  EXPECT_TRUE(messages_.Messages().empty());
  EXPECT_FALSE(d.ControlById<TEdit>(IDC_QCAL_CELL0 + 1)->IsWindowVisible());
  EXPECT_FALSE(d.ControlById<TRadioButton>(IDC_QCAL_RADIO0 + 1)->IsWindowEnabled());
  d.ControlById<TEdit>(IDC_QCAL_CELL0)->SetText("3");
  d.EvCommand(win::IDOK);
  EXPECT_DOUBLE_EQ(field, 3.0);
}

TEST_F(QuadSubDialogsTest, FieldAndCurrentFollowEachOther) {
  drift_->SetCalibrationFile("q1.cal");
  double field = 7.5;
  TQuadCalibr d(nullptr, *drift_, field);
  ASSERT_TRUE(d.Create());
  EXPECT_EQ(d.CalibrationState(), 2);
  EXPECT_EQ(Cell(d, IDC_QCAL_CELL0 + 1), "150");
  EXPECT_TRUE(d.ControlById<TEdit>(IDC_QCAL_CELL0 + 1)->IsReadOnly());
  d.ControlById<TEdit>(IDC_QCAL_CELL0)->SetText("-7.5");
  EXPECT_EQ(Cell(d, IDC_QCAL_CELL0 + 1), "-150");
  Choose(d, IDC_QCAL_RADIO0, 2, 1);
  d.ControlById<TEdit>(IDC_QCAL_CELL0 + 1)->SetText("50");
  EXPECT_EQ(Cell(d, IDC_QCAL_CELL0), "2.5");
  d.EvCommand(win::IDOK);
  EXPECT_DOUBLE_EQ(field, 2.5);
}

TEST_F(QuadSubDialogsTest, MissingAndBadFilesAreToldAndQuitKeepsTheField) {
  folder_.WriteFile("calibrations/bad.cal", "1 3\n0\n");
  const struct {
    const char* name;
    const char* message;
    int state;
  } cases[] = {{"absent.cal", "Calibration file is absent!", 0}, {"bad.cal", "Bad format!", 1}};
  for (const auto& c : cases) {
    messages_.Clear();
    drift_->SetCalibrationFile(c.name);
    double field = 4.0;
    TQuadCalibr d(nullptr, *drift_, field);
    ASSERT_TRUE(d.Create());
    ASSERT_EQ(messages_.Messages().size(), 1u) << c.name;
    EXPECT_EQ(messages_.Messages()[0].text, c.message);
    EXPECT_EQ(d.CalibrationState(), c.state);
    d.ControlById<TEdit>(IDC_QCAL_CELL0)->SetText("9");
    d.EvCommand(win::IDCANCEL);
    EXPECT_DOUBLE_EQ(field, 4.0);
  }
}

}  // namespace
