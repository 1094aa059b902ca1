// The calculators' windows: what follows a typed value, a changed charge, a list selection, a
// changed set-up and closing.

#include <algorithm>

#include <QApplication>
#include <QPainter>
#include <QTest>
#include <QTreeView>
#include <QWidget>

#include <gtest/gtest.h>

#include "physics/IonizationTable.h"
#include "platform/misc/ProgramFolder.h"
#include "platform/owl/CommandRecorder.h"
#include "platform/owl/PostedMessages.h"
#include "platform/win/ScriptedMessageBox.h"
#include "tests/platform/owl/RecordingDevice.h"
#include "tests/support/DialogTesting.h"
#include "tests/tools/calculators/CalculatorTestSupport.h"
#include "dialogs/blocks/line/LineList.h"
#include "tools/calculators/CalculatorGlobals.h"
#include "tools/calculators/PhysicalCalculatorIds.h"
#include "models/EPAX.h"
#include "models/NuclideCodeTables.h"
#include "separator/SetupChange.h"
#include "settings/IdentPlotSettings.h"
#include "tools/calculators/dialogs/CalculDlg.h"
#include "tools/calculators/dialogs/CalibratDlg.h"
#include "tools/calculators/dialogs/IonisationCalculDlg.h"
#include "tools/calculators/dialogs/PhysCalculDlg.h"

namespace {

// Gives each window test a fresh line, a message box that records instead of waiting for a user,
// and a recorder for the commands sent to the main window. Tests build their line first and then
// create the dialog, which reads the line and the global settings as it opens.
class CalculatorWindow : public CalculatorLine {
 protected:
  // Messages still posted are delivered while the line exists, and only then does the base class
  // take it down. The ionisation table is dropped as well, because one test relies on it being
  // absent.
  void TearDown() override {
    FlushPostedMessages();
    GlobalIonization.reset();
    CalculatorLine::TearDown();
  }
  // Reads an edit cell or a static text by the same call. An id that is neither ends in a null
  // pointer, so it must belong to one of the two.
  static std::string Text(TDialog& d, int id) {
    if (auto* edit = d.ControlById<TEdit>(id)) return edit->GetText();
    return d.ControlById<TStatic>(id)->GetText();
  }
  static TEdit* Edit(TDialog& d, int id) { return d.ControlById<TEdit>(id); }
  // The mode buttons have consecutive ids in the order of the kInput values, so the mode is simply
  // added to the first id.
  static void ChooseMode(TPhysCalculDlg& d, int mode) { Click(d.GetControl(kCalculatorModeButton0 + mode)); }

  // Dipole, a degrader of 300 mg/cm2 carbon, an empty layer and a Faraday cup.
  void DetectorLine() {
    // The three blocks behind the dipole become the rows of the calculator's list: 0 the degrader,
    // 1 the empty layer, 2 the cup.
    Dipole();
    degrader = Material(300.0);
    Material(0.0);
    FaradayCup();
    Finish();
  }

  // Points into the line and is null until DetectorLine has run.
  BLOCK_M* degrader = nullptr;
  win::ScriptedMessageBox messages_;
  CommandRecorder commands_;
};

// The cell of the chosen input mode stays fixed when the charge changes, and the other cells are
// computed from it again.
TEST_F(CalculatorWindow, BrhoInputKeepsItsCellWhenTheChargeChanges) {
  DetectorLine();
  TPhysCalculDlg dialog(nullptr);
  ASSERT_TRUE(dialog.Create());
  EXPECT_EQ(dialog.GetInputMode(), kInputBrho);
  EXPECT_EQ(Text(dialog, kCellBrho), "1");
  const std::string energy = Text(dialog, kCellEnergy);
  Type(Edit(dialog, IDC_NUCLEUS_CHARGE), "14");
  EXPECT_EQ(Text(dialog, kCellBrho), "1");
  // Momentum is proportional to charge times Brho, so a lower charge at the same Brho means less
  // energy.
  EXPECT_LT(std::stod(Text(dialog, kCellEnergy)), std::stod(energy));

  ChooseMode(dialog, kInputEnergy);
  Type(Edit(dialog, kCellEnergy), "100");
  const std::string brho = Text(dialog, kCellBrho);
  Type(Edit(dialog, IDC_NUCLEUS_CHARGE), "16");
  EXPECT_EQ(Text(dialog, kCellEnergy), "100");
  // Now the energy is fixed and so is the momentum. Going from charge 14 to 16 therefore lowers
  // Brho.
  EXPECT_LT(std::stod(Text(dialog, kCellBrho)), std::stod(brho));
}

TEST_F(CalculatorWindow, RejectedSpeedsAndGammaOne) {
  DetectorLine();
  TPhysCalculDlg dialog(nullptr);
  ASSERT_TRUE(dialog.Create());
  ChooseMode(dialog, kInputVelocity);
  // Choosing a mode locks the Brho cell, which was the input until now.
  EXPECT_TRUE(Edit(dialog, kCellBrho)->IsReadOnly());
  Type(Edit(dialog, kCellVelocity), "40");
  // The rejected 40 is replaced by 0.1 in the cell and in the model alike, so the two stay in
  // step.
  EXPECT_EQ(Text(dialog, kCellVelocity), "0.10");
  EXPECT_NEAR(dialog.Model().Velocity(), 0.1, 1e-12);

  ChooseMode(dialog, kInputGamma);
  const std::string energy = Text(dialog, kCellEnergy);
  Edit(dialog, kCellGamma)->SetText("1");
  // Gamma 1 means no kinetic energy at all. The model holds a floor of 1e-5 instead of zero, while
  // the cells keep their former texts.
  EXPECT_EQ(dialog.Model().Energy(), 1e-5);
  EXPECT_EQ(Text(dialog, kCellEnergy), energy) << "no cell changes below the floor";
}

TEST_F(CalculatorWindow, QuitKeepsBrhoAndRangeMaterialForTheNextOpening) {
  DetectorLine();
  {
    TPhysCalculDlg dialog(nullptr);
    ASSERT_TRUE(dialog.Create());
    Type(Edit(dialog, kCellBrho), "2.5");
    // A unit other than the one at opening leaves a trace that the next dialog can show in its
    // label.
    dialog.Model().RangeMaterial().SetThicknessInUnit(1.0, kMillimetre);
    dialog.CmCancel();
  }
  // The first dialog is destroyed by now, so what the second one shows can only come from values
  // kept outside it.
  EXPECT_DOUBLE_EQ(LastCalculatorBrho, 2.5);
  TPhysCalculDlg again(nullptr);
  ASSERT_TRUE(again.Create());
  EXPECT_EQ(Text(again, kCellBrho), "2.5");
  EXPECT_EQ(Text(again, kLabelRangeAreal), "g/cm2");
  // Closing without having edited a block sends the main window nothing.
  EXPECT_TRUE(commands_.Ids().empty());
}

TEST_F(CalculatorWindow, BlockListShowsTheRunAndFollowsClicksAndKeys) {
  DetectorLine();
  TPhysCalculDlg dialog(nullptr);
  ASSERT_TRUE(dialog.Create());
  // The window has to be shown before the list can be used with simulated keys and clicks, whose
  // positions come from the viewport's size.
  dialog.Show();
  TMListWindow& list = dialog.BlockList();
  ASSERT_EQ(list.GetItemCount(), 3);
  EXPECT_EQ(list.GetItemText(0, 0), degrader->GetName());
  EXPECT_FALSE(list.GetItemText(0, 2).empty());
  EXPECT_EQ(list.GetItemText(1, 2), "") << "a layer of no thickness shows nothing";
  EXPECT_EQ(dialog.GetSelectedRow(), 0);

  QTreeView* view = list.View();
  QTest::keyClick(view, Qt::Key_Down);
  // The messages that the key press posted are delivered before the selected row is read.
  FlushPostedMessages();
  EXPECT_EQ(dialog.GetSelectedRow(), 1);
  // A click below the rows selects nothing: the calculator keeps its row.
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(5, view->viewport()->height() - 2));
  FlushPostedMessages();
  EXPECT_EQ(dialog.GetSelectedRow(), 1);
}

// The calculator opens with the keyboard in the cell of its input (Brho), drawn with its cursor,
// not on the block list, which shows no mark of the focus before a row is chosen.
TEST_F(CalculatorWindow, OpensWithTheFocusInTheInputCell) {
  DetectorLine();
  TPhysCalculDlg dialog(nullptr);
  ASSERT_TRUE(dialog.Create());
  dialog.Show();
  dialog.GetWidget()->activateWindow();
  QApplication::processEvents();
  // This is the child that holds the focus within the window, and Qt reports it even if the
  // desktop has not made the window active.
  const QWidget* focus = dialog.GetWidget()->focusWidget();
  ASSERT_NE(focus, nullptr);
  EXPECT_EQ(focus, Edit(dialog, kCellBrho)->GetWidget()) << focus->metaObject()->className();
}

// The printed page writes the block table out in full over the list: its titles, then a line
// per block with a layer of matter (the empty layer has none), in "MS Sans Serif" of 9 pixels,
// with the raised and lowered runs of the texts drawn without their marks.
TEST_F(CalculatorWindow, PrintedPageWritesTheBlockTableOut) {
  DetectorLine();
  TPhysCalculDlg dialog(nullptr);
  ASSERT_TRUE(dialog.Create());
  dialog.Show();
  const std::string emptyLayer = dialog.BlockList().GetItemText(1, 0);
  RecordingDevice device(800, 800);
  {
    // The inner block ends the painter before the recorded calls are read.
    QPainter painter(&device);
    dialog.PaintPrintedBlockTable(painter);
  }
  // The printed lines: the characters of one line lie within a few pixels of its first one.
  std::vector<std::string> lines;
  // Starts far above the page, so the first text drawn opens a line and lines.back() has an
  // element to append to.
  double baseline = -100;
  for (const RecordedCall& call : device.calls) {
    if (call.kind != RecordedCall::kText) continue;
    // Normal text has 9 pixels, and the smaller size of 7 is accepted for raised and lowered runs.
    EXPECT_TRUE(call.font.pixelSize() == 9 || call.font.pixelSize() == 7) << call.text << " " << call.font.pixelSize();
    const double y = call.points[0].y();
    // A raised or lowered run moves by at most a few pixels and stays in its line. With a first
    // text at y = 20, only a y above 25 begins a new one.
    if (y > baseline + 5) {
      lines.emplace_back();
      baseline = y;
    }
    lines.back() += call.text;
  }
  // Removes the characters that mark raised and lowered runs, so that a stored name can be
  // compared with the printed one.
  const auto unmarked = [](std::string text) {
    std::erase_if(text, [](char c) { return c == '$' || c == '~'; });
    return text;
  };
  ASSERT_GE(lines.size(), 2u);
  for (const char* title : {"Block", "Z \\ Thickness", "MeV/u", "<Q>"})
    EXPECT_NE(lines[0].find(title), std::string::npos) << title << " in " << lines[0];
  const std::string material = degrader->GetMaterial().GetName(1);
  // rfind with position 0 looks only at the start of the line, so a result of 0 means that the
  // line begins with the name.
  EXPECT_EQ(lines[1].rfind(degrader->GetName(), 0), 0u) << lines[1];
  EXPECT_NE(lines[1].find(unmarked(material)), std::string::npos) << lines[1];
  EXPECT_NE(lines[1].find(dialog.BlockList().GetItemText(0, 2)), std::string::npos) << "the energy behind the degrader";
  for (const std::string& line : lines) {
    EXPECT_NE(line.rfind(emptyLayer, 0), 0u) << line;
    EXPECT_EQ(line, unmarked(line)) << "no markup printed";
  }
}

// The results of the line before the edit no longer hold: the main window is told at once
// (once), not when the calculator closes.
TEST_F(CalculatorWindow, EditedListedBlockRefreshesTheMainWindowAtOnce) {
  DetectorLine();
  // The edit is cancelled in the first pass and accepted in the second. The recorder is emptied at
  // the start of each, so the counts do not add up.
  for (bool ok : {false, true}) {
    commands_.Clear();
    TPhysCalculDlg dialog(nullptr);
    ASSERT_TRUE(dialog.Create());
    // The answer has to be arranged beforehand, because the command opens a modal window and
    // returns only once that is closed.
    CloseNextModal(ok);
    dialog.EvCommand(142);  // double click on row 0, the degrader
    EXPECT_EQ(dialog.IsBlockEdited(), ok);
    std::vector<int> ids = commands_.Ids();
    EXPECT_EQ(std::count(ids.begin(), ids.end(), kCmRefreshAll), ok ? 1 : 0);
    dialog.CmCancel();
    ids = commands_.Ids();
    // The count is the same as before closing, so the refresh is not sent a second time.
    EXPECT_EQ(std::count(ids.begin(), ids.end(), kCmRefreshAll), ok ? 1 : 0);
  }
}

// The "after/into" layer is the first listed block's material: it follows the block when the
// set-up changes (the layer, the energy after it, the list), until the user chooses a layer of
// the calculator's own.
TEST_F(CalculatorWindow, AfterIntoLayerFollowsItsBlockUntilTheUserChoosesOne) {
  DetectorLine();
  TPhysCalculDlg dialog(nullptr);
  ASSERT_TRUE(dialog.Create());
  ChooseMode(dialog, kInputEnergy);
  Type(Edit(dialog, kCellEnergy), "100");
  // Holds from the opening on, and typing an energy does not end it.
  ASSERT_TRUE(dialog.LayerFollowsBlock());
  const std::string before = Text(dialog, kTextLayerMaterial);
  EXPECT_EQ(before, degrader->GetMaterial().GetName(1));
  const double energyAfter = std::stod(Text(dialog, kCellEnergyAfterLayer));
  const std::string listed = dialog.BlockList().GetItemText(0, 2);

  degrader->SetThicknessInUnit(500.0, kMgCm2);
  // Changing the block does not by itself reach the dialog: the change is counted first, then the
  // watchers are told.
  CountSetupChange();
  TellSetupWatchers();
  // Only the thickness went from 300 to 500 mg/cm2, so the name shown carries the thickness.
  EXPECT_NE(Text(dialog, kTextLayerMaterial), before);
  EXPECT_EQ(Text(dialog, kTextLayerMaterial), degrader->GetMaterial().GetName(1));
  EXPECT_LT(std::stod(Text(dialog, kCellEnergyAfterLayer)), energyAfter);
  EXPECT_NE(dialog.BlockList().GetItemText(0, 2), listed);
  EXPECT_EQ(Text(dialog, kCellEnergy), "100") << "the input stays";

  // Accepting the material window is what makes the layer the calculator's own.
  CloseNextModal(true);
  dialog.EvCommand(kButtonLayerMaterial);
  EXPECT_FALSE(dialog.LayerFollowsBlock());
  const std::string own = Text(dialog, kTextLayerMaterial);
  // The thickness changes back to 300, which would alter the text if the layer still followed its
  // block.
  degrader->SetThicknessInUnit(300.0, kMgCm2);
  CountSetupChange();
  TellSetupWatchers();
  EXPECT_EQ(Text(dialog, kTextLayerMaterial), own);
}

TEST_F(CalculatorWindow, IonMassCalculatorNeedsTheIonisationTable) {
  // Without the table the function returns null and tells the user why, so a caller has to check
  // the result before using it.
  EXPECT_EQ(OpenIonisationCalculator(nullptr), nullptr);
  ASSERT_EQ(messages_.Messages().size(), 1u);
  EXPECT_EQ(messages_.Messages()[0].text, "Ionisation Database is not opened!");
  EXPECT_EQ(messages_.Messages()[0].caption, "Error!");
}

TEST_F(CalculatorWindow, ListRowOfIonMassCalculatorSetsTheCharge) {
  // The table must be loaded before the calculator is opened, otherwise no dialog is returned.
  GlobalIonization = std::make_unique<s_ionization>(ProgramBinFolder() / "ionization.csv");
  SettingFragment.AssignFullyStripped(Celement(20, 28));
  std::unique_ptr<TIonisationCalculDlg> dialog(OpenIonisationCalculator(nullptr));
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(dialog->Create());
  TMListWindow& list = dialog->List();
  // With Z = 20 there are 20 rows, and a row's index is its charge: row 18 reads "18+". The two
  // electrons left make the ion helium-like.
  ASSERT_EQ(list.GetItemCount(), 20);
  EXPECT_EQ(list.GetItemText(18, 1), "18+");
  EXPECT_EQ(list.GetItemText(18, 2), "He");
  list.SetSel(18, true);
  // Stands for the notice a list sends when a row is chosen. It is posted, so the charge cell
  // changes only once the messages are flushed.
  PostCommand(dialog.get(), 111);
  FlushPostedMessages();
  EXPECT_EQ(Text(*dialog, IDC_NUCLEUS_CHARGE), "18");
  EXPECT_EQ(Text(*dialog, 9951), GlobalIonization->GetReference(20, 18));
  // Q = Z: the middle row is the bare nucleus.
  Type(Edit(*dialog, IDC_NUCLEUS_CHARGE), "20");
  // The bare nucleus has no electron left and no row in the list, so the reference cell is blank.
  EXPECT_EQ(Text(*dialog, 9951), " ");
  EXPECT_EQ(Text(*dialog, 9966), Text(*dialog, 9967));
}

TEST_F(CalculatorWindow, CalibrationShowsTwoDigitChargesAndRejectsZero) {
  Dipole(2.0);
  Finish();
  // The projectile is set before the dialog is created, because both charge cells take their first
  // value from it: 4 is shown as "04".
  GlobalProjectile.Assign(Cproj(20, 28, 4, 140.0, 1.0, kIntensityPnA));
  TCalibratDlg dialog(nullptr);
  ASSERT_TRUE(dialog.Create());
  EXPECT_EQ(Text(dialog, kCalibrationEnergyCharge), "04");
  EXPECT_EQ(Text(dialog, kCalibrationThicknessCharge), "04");
  EXPECT_FALSE(Text(dialog, kCalibrationEnergy).empty());
  // The two charges are separate inputs: this one changes only the thickness cells.
  Type(Edit(dialog, kCalibrationThicknessCharge), "0");
  EXPECT_EQ(Text(dialog, kCalibrationThicknessMg), "0<q<20");
  EXPECT_EQ(Text(dialog, kCalibrationThicknessMicron), "Error");
  Type(Edit(dialog, kCalibrationEnergyCharge), "20");
  // The upper end is accepted: 20 equals Z and gives an energy, although the text of the rejection
  // reads "q<20".
  EXPECT_NE(Text(dialog, kCalibrationEnergy), "0<q<20");
}

// The calibration answers for the first section as it is set now.
TEST_F(CalculatorWindow, CalibrationFollowsTheFirstSection) {
  BLOCK_D* first = Dipole(2.0);
  Finish();
  GlobalProjectile.Assign(Cproj(20, 28, 18, 140.0, 1.0, kIntensityPnA));
  TCalibratDlg dialog(nullptr);
  ASSERT_TRUE(dialog.Create());
  const double energy = std::stod(Text(dialog, kCalibrationEnergy));
  const std::string thickness = Text(dialog, kCalibrationThicknessMg);
  first->SetBrho(2.2);
  CountSetupChange();
  TellSetupWatchers();
  // A higher rigidity at the same charge means more energy behind the target, so the beam must
  // have more before it. The thickness changes too, as less energy has to be lost.
  EXPECT_GT(std::stod(Text(dialog, kCalibrationEnergy)), energy);
  EXPECT_NE(Text(dialog, kCalibrationThicknessMg), thickness);
}

TEST_F(CalculatorWindow, GoodiesKeepMaterialsButNotTheAfterEntry) {
  SetIsoTableCode(SettingFragment, 3);  // a nucleus the nuclide table knows
  DetectorLine();
  IdentPlotSettings.tofStart = "Q9";  // no such block: the first entry
  {
    TCalculDlg goodies(nullptr);
    ASSERT_TRUE(goodies.Create());
    EXPECT_FALSE(UnitCrossSectionFlag);
    EXPECT_EQ(goodies.ControlById<TComboBox>(kGoodiesAfterCombo)->GetSelIndex(), 2);
    EXPECT_EQ(goodies.ControlById<TComboBox>(kGoodiesStartCombo)->GetSelIndex(), 0);
    EXPECT_EQ(Text(goodies, kGoodiesIntoBlock), "into " + degrader->GetName());
    goodies.ControlById<TComboBox>(kGoodiesAfterCombo)->SetSelIndex(0);
    // The index was set by the program, so the command that follows a user's choice is given by
    // hand.
    goodies.EvCommand(kGoodiesAfterCombo);
    EXPECT_EQ(Text(goodies, kGoodiesBlockLoss), " ");
    // Two values chosen to be recognised again: ingredient charge 6 in one material and 7 mg/cm2
    // in the other.
    goodies.Model().RangeMaterial().SetIngredientZ(0, 6, true);
    goodies.Model().LossMaterial().SetThicknessInUnit(7.0, kMgCm2);
    goodies.CmCancel();
  }
  TCalculDlg again(nullptr);
  ASSERT_TRUE(again.Create());
  // The selection is compared with the global index, not with the entry chosen in the first
  // dialog, whereas the materials must come back as they were left.
  EXPECT_EQ(again.ControlById<TComboBox>(kGoodiesAfterCombo)->GetSelIndex(), GoodiesAfterBlockIndex);
  EXPECT_EQ(again.Model().RangeMaterial().GetIngredientZ(0), 6);
  EXPECT_DOUBLE_EQ(again.Model().LossMaterial().GetThicknessInUnit(kMgCm2), 7.0);
}

TEST_F(CalculatorWindow, GoodiesBlankTheCellsOfAnInvalidNucleus) {
  DetectorLine();
  TCalculDlg goodies(nullptr);
  ASSERT_TRUE(goodies.Create());
  // An empty mass number makes the nucleus invalid. The result cells are then blanked with four
  // spaces, so no numbers of the former nucleus remain.
  Type(Edit(goodies, IDC_NUCLEUS_A), "");
  EXPECT_EQ(Text(goodies, IDC_NUCLEUS_STATE), "Error!");
  EXPECT_EQ(Text(goodies, kGoodiesEnergy), "    ");
  EXPECT_EQ(Text(goodies, kGoodiesLength), "    ");
}

}  // namespace
