// The example document as a new user meets it: tuned, it gives the rate of its setting fragment
// at once; a calculation that gives nothing says so and what to do.

#include <gtest/gtest.h>

#include <QApplication>
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "app/CommandIds.h"
#include "app/ShowCalc.h"
#include "commands/TransmissionStatisticsDlg.h"
#include "commands/core/TransmissionStatistics.h"
#include "physics/Ctarget.h"
#include "physics/Globals.h"
#include "platform/win/ScriptedFileChoice.h"
#include "separator/BlockCible.h"
#include "separator/BlockDipole.h"
#include "separator/BlockLine.h"
#include "separator/BlockWalk.h"
#include "separator/BlockWedge.h"
#include "separator/BlockWien.h"
#include "separator/CalcBlock.h"
#include "separator/WedgeEditCompanion.h"
#include "settings/MechanismOptions.h"
#include "transport/NucleusTransmission.h"
#include "transport/wedge/SettingFragmentProbe.h"
#include "transport/wedge/WedgeAngleScan.h"
#include "tests/app/ExampleDocumentFixture.h"

namespace {

class ExampleDocument : public ExampleDocumentApp {
 protected:
  static std::vector<BLOCK_D*> Dipoles() {
    std::vector<BLOCK_D*> dipoles;
    for (BLOCK* b = BlockLine.first; b; b = b->GetNext())
      if (auto* dipole = dynamic_cast<BLOCK_D*>(b)) dipoles.push_back(dipole);
    return dipoles;
  }
};

TEST_F(ExampleDocument, IsTunedOnItsSettingFragment) {
  ASSERT_EQ(SettingFragment.GetName(0), "42S");
  const std::vector<BLOCK_D*> dipoles = Dipoles();
  ASSERT_EQ(dipoles.size(), 2u);
  std::vector<double> shipped;
  for (BLOCK_D* dipole : dipoles) shipped.push_back(dipole->GetBrho());
  SendMainWindowCommand(kCmTuneSettingFragment);
  for (std::size_t i = 0; i < dipoles.size(); ++i)
    EXPECT_NEAR(dipoles[i]->GetBrho(), shipped[i], 1e-4 * shipped[i]) << "retuning moves dipole " << i + 1;
}

// The Wien filter comes tuned from the file: a retune leaves its rigidity where it was to the
// tile's four decimals (the file keeps its fields with six decimals).
TEST_F(ExampleDocument, WienFilterComesTuned) {
  BLOCK_Wien* wien = nullptr;
  for (BLOCK* b = BlockLine.first; b && !wien; b = b->GetNext()) wien = dynamic_cast<BLOCK_Wien*>(b);
  ASSERT_NE(wien, nullptr);
  const double shipped = wien->GetBrho();
  ASSERT_GT(shipped, 0);
  SendMainWindowCommand(kCmTuneSettingFragment);
  EXPECT_NEAR(wien->GetBrho(), shipped, 5e-5);
}

// With charge states weighted over the energies, a first section without rigidity says behind
// which layer the setting fragment's charge state was lost (the one that counts: the stripper
// when it has matter); only when none was is the target blamed as too thick, also right after
// a run that lost the charge state.
TEST_F(ExampleDocument, TuningWithoutTheSetChargeStateSaysBehindWhichLayer) {
  MechanismOptions.chargeStateOption = 1;
  MechanismOptions.useChargeForEnergy = 1;
  MechanismOptions.sound = 1;
  win::SetSoundPlayer([this](const std::string& path, unsigned) {
    sounds_.push_back(fs::path(path).filename().string());
    return true;
  });
  const double shippedTarget = BlockLine.target->GetThicknessInUnit(kMicron);
  struct Row {
    const char* layer;
    double targetMicron, stripperMicron;
    int charge;  // of 42S (Z 16) behind the layer; 0: a neutral atom, which no layer leaves
    std::string text;
    std::vector<std::string> sounds;
  };
  const Row rows[] = {
      {"target", shippedTarget, 0, 0, "No set charge state\n\rafter the target!", {}},
      {"stripper", shippedTarget, 50, 0, "No set charge state\n\rafter the stripper!", {}},
      {"too thick", 1e5, 50, 16, "1st Optical Block Brho=0Tm\n\rProbably the target is too thick", {"brho1.wav"}}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.layer);
    BlockLine.target->SetThicknessInUnit(row.targetMicron, kMicron);
    BlockLine.stripper->SetThicknessInUnit(row.stripperMicron, kMicron);
    SendMainWindowCommand(kCmSetupChanged);  // the columns of the charge states in use
    SettingFragment.SetStageCharge(0, row.charge);
    box_->Clear();
    sounds_.clear();
    SendMainWindowCommand(kCmTuneSettingFragment);
    EXPECT_EQ(Texts(), std::vector<std::string>{row.text});
    EXPECT_EQ(sounds_, row.sounds);
  }
}

// The tuning at the middle of the slits follows the setting fragment transported up to each
// section start, not the distributions of the nucleus calculated last (it once centred the
// dipoles on 44Ar's profile when 44Ar had been calculated before).
TEST_F(ExampleDocument, TuningAtTheMiddleOfTheSlitsForgetsTheNucleusCalculatedLast) {
  const std::vector<BLOCK_D*> dipoles = Dipoles();
  auto tunedAfter = [&dipoles](const Creglage& calculated) {
    CurrentNucleus = calculated;
    CalcNucleusTransmission(nullptr, 0, false);
    SendMainWindowCommand(kCmTuneAtSlitMiddle);
    std::vector<double> fields;
    for (BLOCK_D* dipole : dipoles) fields.push_back(dipole->GetBrho());
    return fields;
  };
  const std::vector<double> afterArgon = tunedAfter(Creglage(18, 26));
  const std::vector<double> afterSulphur = tunedAfter(Creglage(16, 26));
  ASSERT_EQ(afterArgon.size(), 2u);
  for (std::size_t i = 0; i < afterArgon.size(); ++i)
    EXPECT_NEAR(afterArgon[i], afterSulphur[i], 1e-6 * afterSulphur[i]) << "dipole " << i + 1;
  EXPECT_TRUE(box_->Messages().empty()) << Texts()[0];
}

// The rate of 42S through the degrader, some thousand pps (5.07e3 pps without it): a value
// that only checks that the first calculation gives a rate, not the physics.
TEST_F(ExampleDocument, GivesTheRateOfItsSettingFragmentAtOnce) {
  const Ccalc* record = CalculateSettingFragment();
  ASSERT_NE(record, nullptr);
  EXPECT_GT(record->GetResult(kColumnRate), 1e3);
  EXPECT_LT(record->GetResult(kColumnRate), 5.07e3);
  EXPECT_TRUE(box_->Messages().empty()) << Texts()[0];
}

// Turned around (File > Configuration > "turn around & go forward"), the example crosses its
// wedge backwards (Al -200 micron): the statistics window of 42S lists the wedge like any block
// and its total is the product of its rows, and no block lets through more ions than it receives,
// in the window, the transmission analysis or the record. (Counted as a gain of ions, the
// wedge's reaction loss gave a total of 81.31 % beside rows of 81.08 % and no wedge row, and the
// analysis 100.29 % and -1.5e7 pps lost in the wedge.)
TEST_F(ExampleDocument, TurnedAroundTheStatisticsOfTheSettingFragmentAddUp) {
  win::ScriptedFileChoice files;
  files.Answer((Home() / "turned.zad").string());
  SendMainWindowCommand(kCmReverseTurnAround);
  QApplication::processEvents();
  ASSERT_TRUE(box_->Messages().empty()) << Texts()[0];
  BLOCK_Wedge* wedge = nullptr;
  for (BLOCK* b = BlockLine.first; b && !wedge; b = b->GetNext()) wedge = dynamic_cast<BLOCK_Wedge*>(b);
  ASSERT_NE(wedge, nullptr);
  ASSERT_LT(wedge->GetThickness(), 0.0);
  const Ccalc* record = CalculateSettingFragment();
  ASSERT_NE(record, nullptr);
  for (const BLOCK* b = BlockLine.first; b; b = NextActiveNonFitBlock(b)) {
    const BlockFactors f = FactorsOfBlock(*record, b);
    for (const double factor : {f.total, f.unreacted, f.unstopped}) EXPECT_LE(factor, 1.0) << b->GetName();
  }

  TShowCalc window(nullptr, SettingFragment, kShowCalcFull);
  ASSERT_TRUE(window.Create());
  constexpr std::size_t kValueColumn = 35;
  const auto value = [](const std::string& line) {
    return std::stod(line.substr(kValueColumn, line.find(' ', kValueColumn) - kValueColumn));
  };
  // The block rows ("_" and the block's name, its transmission in %) up to the block the total
  // ends at, each row a factor at most 100 %.
  std::vector<std::pair<std::string, double>> rows;
  std::string end;
  double total = -1.0;
  for (const std::string& line : window.Lines()) {
    if (line.compare(0, 20, "+ from Target up to ") == 0) end = line.substr(20);
    if (line.size() <= kValueColumn) continue;
    if (line.compare(1, 22, "Total ion transmission") == 0) total = value(line);
    if (line[0] != '_' || line.compare(24, 3, "(%)") != 0) continue;
    rows.emplace_back(line.substr(1, line.find_last_not_of(' ', 23)), value(line));
    EXPECT_LE(rows.back().second, 100.0) << line;
  }
  EXPECT_EQ(end, "Dipole 3");
  EXPECT_TRUE(std::any_of(rows.begin(), rows.end(), [&](const auto& row) { return row.first == wedge->GetName(); }));
  double product = 100.0;  // [%]
  for (const auto& [name, row] : rows) {
    product *= row / 100.0;
    if (name == end) break;
  }
  ASSERT_GT(total, 0.0);
  // The rows show four significant digits.
  EXPECT_NEAR(product, total, 1e-3 * total);

  TShowRateDlg analysis(nullptr, &SettingFragment);
  ASSERT_TRUE(analysis.Create());
  auto* list = analysis.ControlById<TComboBox>(IDC_STAT_BLOCK_LIST);
  for (int entry = 0; entry < list->GetCount(); ++entry)
    if (StatisticsBlockAt(entry) == wedge) list->SetSelIndex(entry);
  analysis.FillStatistics();
  EXPECT_LE(std::stod(analysis.ControlById<TStatic>(IDC_STAT_INTO_TOTAL)->GetText()), 100.0);
  EXPECT_GE(std::stod(analysis.ControlById<TStatic>(IDC_STAT_LOST_EVENTS)->GetText()), 0.0);
}

// The wedge's angle scan, as its dialog runs it on the block the example names: the image width
// there changes with the angle and has its minimum inside the scan (the achromatic angle), and
// the reduced dispersion has values. (Judged at the wedge itself the width was flat.)
TEST_F(ExampleDocument, WedgeAngleScanFindsTheAchromaticAngle) {
  BLOCK_Wedge* wedge = nullptr;
  for (BLOCK* b = BlockLine.first; b && !wedge; b = b->GetNext()) wedge = dynamic_cast<BLOCK_Wedge*>(b);
  ASSERT_NE(wedge, nullptr);
  ASSERT_NE(wedge->GetCalculateForBlock(), wedge);
  BLOCK_Wedge_Dlg shape(wedge);
  shape.ComputeAngleLimits();
  AngleScanCurves curves;
  curves.Rebuild(32, shape.GetNegativeAngleLimit(), shape.GetPositiveAngleLimit());
  const AngleScanResult result =
      RunWedgeAngleScan(*wedge, wedge->GetCalculateForBlock(), curves, InstalledSettingFragmentProbe());
  ASSERT_EQ(result.outcome, AngleScanOutcome::kFound);
  EXPECT_NE(result.achromatic, -777.0);
  std::vector<double> widths;
  int dispersions = 0;
  for (int i = 0; i <= curves.GetLastIndex(); ++i) {
    if (curves.sigmaX->GetValue(i) != -777.0) widths.push_back(curves.sigmaX->GetValue(i));
    if (curves.reducedDispersion->GetValue(i) != -777.0) ++dispersions;
  }
  ASSERT_FALSE(widths.empty());
  EXPECT_GT(*std::max_element(widths.begin(), widths.end()), 1.5 * *std::min_element(widths.begin(), widths.end()));
  EXPECT_GT(dispersions, 0);
}

TEST_F(ExampleDocument, CalculationThatGivesNothingSaysWhatToDo) {
  for (BLOCK_D* dipole : Dipoles()) dipole->SetBrho(2.2);  // a line tuned on nothing
  EXPECT_EQ(CalculateSettingFragment(), nullptr);
  ASSERT_EQ(box_->Messages().size(), 1u);
  EXPECT_EQ(box_->Messages()[0].caption, "No rate");
  EXPECT_NE(box_->Messages()[0].text.find("42S does not reach the end of the line"), std::string::npos);
  // Where: one of the dipoles (the far tail of the momenta may still pass the first).
  EXPECT_NE(box_->Messages()[0].text.find("Lost at Dipole "), std::string::npos) << Texts()[0];
  EXPECT_NE(box_->Messages()[0].text.find("Tune spectrometer for setting fragment on beam axis"), std::string::npos);
}

}  // namespace
