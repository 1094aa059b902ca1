// Nothing the user set or computed is lost without a word: in the started application, each
// path in the order a user clicks it. Documents keep their abrasion-fission regions, unsaved
// results are asked about, Cancel gives the block back whole, the general settings store what
// they show, a modeless editor leaves a newer load alone.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>

#include "app/CommandIds.h"
#include "app/IsoTable.h"
#include "app/MainWindow.h"
#include "dialogs/blocks/optical/BlockOptionDlg.h"
#include "dialogs/blocks/optical/BrhoDlg.h"
#include "dialogs/blocks/optical/DipoleTransportDlg.h"
#include "dialogs/blocks/optical/ElecDipoleDlg.h"
#include "dialogs/blocks/optical/OpticalBlockDlg.h"
#include "documents/commands/DocumentState.h"
#include "models/AbrasionFissionRegion.h"
#include "physics/Globals.h"
#include "platform/owl/MainWindowCommands.h"
#include "platform/win/ScriptedFileChoice.h"
#include "separator/BlockDipole.h"
#include "separator/BlockCible.h"
#include "separator/BlockCompound.h"
#include "separator/BlockDrift.h"
#include "separator/BlockElecDipole.h"
#include "separator/BlockFactory.h"
#include "separator/BlockLine.h"
#include "separator/BlockTypes.h"
#include "settings/CalculatorSettings.h"
#include "settings/MechanismOptions.h"
#include "tests/app/ExampleDocumentFixture.h"
#include "tests/support/DialogTesting.h"
#include "tests/support/WindowClicks.h"
#include "tools/calculators/dialogs/GammaDetectorDlg.h"
#include "tools/utilities/secondarystats/SecTarStatDlg.h"
#include "transport/CalcListOperations.h"
#include "transport/RunState.h"
#include "transport/records/CalcList.h"

namespace {

constexpr const char* kResultsQuestion = "The calculated results are not saved in the file.\nSave them in file?";

class UserWorkKept : public ExampleDocumentApp {
 protected:
  void SetUp() override {
    ExampleDocumentApp::SetUp();
    files_ = std::make_unique<win::ScriptedFileChoice>();
  }
  void TearDown() override {
    files_.reset();
    ExampleDocumentApp::TearDown();
  }

  // The n-th dipole of the example line (1 or 2).
  static BLOCK_D& Dipole(int n) {
    for (BLOCK* b = BlockLine.first; b; b = b->GetNext())
      if (b->GetType() == kBlockDipole && --n == 0) return static_cast<BLOCK_D&>(*b);
    throw std::logic_error("the example has two dipoles");
  }
  static int Records() { return CalcList.Last() + 1; }
  // The button of the modal dialog with that text.
  static void ClickButton(QDialog& dialog, const QString& text) {
    for (QAbstractButton* button : dialog.findChildren<QAbstractButton*>())
      if (button->text() == text) return button->click();
    ADD_FAILURE() << "no button " << text.toStdString();
  }

  // An S-block of 4 m with two quadrupoles on each side, switched to E-block in its editor and
  // cancelled: the block is as it was (not the arc length with no quadrupoles), the document too.
  template <class Editor, class Block>
  void SwitchToEBlockThenCancel(Block& block) {
    block.SetSEMethod(0);
    block.SetLength(4.0, true);
    block.SetQuadrupolesDrawn(2, 2);
    const std::string document = SetupText(kSetupModeDocument);
    Editor editor(Main(), block);
    RunModal(editor, [&] {
      Click(editor.template ControlById<TRadioButton>(IDC_DOB_E_BLOCK));
      EXPECT_EQ(block.GetSEMethod(), 1);
      EXPECT_NE(block.GetLength(true), 4.0) << "an E-block is as long as its arc";
      EXPECT_EQ(block.GetBeforeQuad(), 0) << "an E-block draws no quadrupoles";
      editor.EvCommand(win::IDCANCEL);
    });
    QApplication::processEvents();
    EXPECT_EQ(block.GetSEMethod(), 0);
    EXPECT_EQ(block.GetLength(true), 4.0);
    EXPECT_EQ(block.GetBeforeQuad(), 2);
    EXPECT_EQ(block.GetAfterQuad(), 2);
    EXPECT_EQ(ChangedLines(document, SetupText(kSetupModeDocument)), std::vector<std::string>{});
  }

  // "calculate reactions in this material" of the example's wedge, as its editor's OK sets it.
  static void MakeReactionsInTheWedge(bool on) {
    for (BLOCK* b = BlockLine.first; b; b = b->GetNext())
      if (b->GetName() == "Wedge") dynamic_cast<BLOCK_Compound_CS&>(*b).SetProductionTarget(on);
    SendMainWindowCommand(kCmSetupChanged);
    QApplication::processEvents();
  }
  // A right click on the setting fragment's cell of the chart.
  void RightClickSettingFragment() const {
    app_->GetMainWindow()->Show();
    QApplication::processEvents();
    const TIsoTable& chart = *Main()->GetIsoTable();
    for (int row = 0; row < chart.RowsPerPage(); ++row)
      for (int column = 0; column < chart.ColumnsPerPage(); ++column) {
        const QPoint at(column * chart.CellWidth() + chart.CellWidth() / 2, row * chart.CellHeight() + chart.CellHeight() / 2);
        if (!chart.NucleusAt({at.x(), at.y()}).IsSameNuclide(SettingFragment)) continue;
        ClickThroughWindow(*chart.ViewWidget(), at, Qt::RightButton);
        QApplication::processEvents();
        return;
      }
    ADD_FAILURE() << "the setting fragment is not on the chart's page";
  }

  std::unique_ptr<win::ScriptedFileChoice> files_;
};

// --- Results ---

// A calculation changes no setting, but the document stores its results: File > Open and Exit
// ask about them first, Cancel keeps them; once saved, nothing is asked.
TEST_F(UserWorkKept, OpenAndExitAskBeforeUnsavedResultsGo) {
  ASSERT_NE(CalculateSettingFragment(), nullptr);
  EXPECT_FALSE(DocumentModified) << "a calculation changes no setting";
  const int records = Records();

  box_->Clear();
  box_->Answer(win::IDCANCEL);
  files_->Answer(DocumentState.documentPath);
  SendMainWindowCommand(kCmFileOpen);
  ASSERT_EQ(Texts(), std::vector<std::string>{kResultsQuestion});
  EXPECT_EQ(Records(), records) << "Cancel keeps the results";
  EXPECT_TRUE(files_->Requests().empty()) << "no file is chosen after Cancel";

  box_->Clear();
  box_->Answer(win::IDCANCEL);
  EXPECT_FALSE(app_->CanClose());
  EXPECT_EQ(Texts(), std::vector<std::string>{kResultsQuestion});

  SendMainWindowCommand(kCmFileSave);
  box_->Clear();
  EXPECT_TRUE(app_->CanClose());
  EXPECT_TRUE(box_->Messages().empty()) << Texts()[0];
}

// A document opens with the results it holds, and unchanged, whatever the document before it
// held: with reactions in the wedge or without, the other way round, and over itself.
TEST_F(UserWorkKept, ADocumentOpensWithItsResultsWhateverTheOneBeforeHeld) {
  struct Row {
    const char* name;
    bool reactionsInTheDocument;
    bool reactionsBefore;
  };
  for (const Row row : {Row{"reactions before only", false, true}, Row{"reactions in the document only", true, false},
                        Row{"the same line", false, false}}) {
    MakeReactionsInTheWedge(row.reactionsInTheDocument);
    ASSERT_NE(CalculateSettingFragment(), nullptr) << row.name;
    const int records = Records();
    const fs::path document = Home() / "with-results.zad";
    ASSERT_GE(WriteSetupFile(document, kSetupModeDocument), 0);
    const std::string written = SetupText(kSetupModeDocument);
    MakeReactionsInTheWedge(row.reactionsBefore);
    ClearAllCalculations();  // the results are the file's
    DocumentModified = false;

    box_->Clear();
    files_->Answer(document.string());
    SendMainWindowCommand(kCmFileOpen);
    QApplication::processEvents();
    EXPECT_TRUE(box_->Messages().empty()) << row.name << ": " << Texts()[0];
    EXPECT_EQ(Records(), records) << row.name;
    EXPECT_FALSE(DocumentModified) << row.name;
    EXPECT_FALSE(CalcList.HasUnsavedResults()) << row.name;
    EXPECT_EQ(ChangedLines(written, SetupText(kSetupModeDocument)), std::vector<std::string>{}) << row.name;
  }
}

// A statistics window of the wedge's fragment production that a target change marked "not
// calculated" follows the next calculation that makes its figures: a right click on the setting
// fragment, as One nucleus.
TEST_F(UserWorkKept, AProductionStatisticsWindowFollowsTheRightClickAfterATargetChange) {
  MakeReactionsInTheWedge(true);
  SendMainWindowCommand(kCmWedgeProductionStatistics);
  QApplication::processEvents();
  TSecTarStatDlg* statistics = nullptr;
  for (TWindow* child : Main()->Children())
    if (auto* dialog = dynamic_cast<TSecTarStatDlg*>(child)) statistics = dialog;
  ASSERT_NE(statistics, nullptr);
  const auto parents = [statistics] { return statistics->ControlById<TStatic>(IDC_STS_PARENTS)->GetText(); };
  for (const bool rightClick : {true, false}) {
    Compound& target = BlockLine.target->GetMaterial();  // a target change
    target.SetThickness(target.GetThickness() * (rightClick ? 1.01 : 1 / 1.01));
    SendMainWindowCommand(kCmSetupChanged);
    QApplication::processEvents();
    ASSERT_EQ(parents(), "not calculated");
    if (rightClick)
      RightClickSettingFragment();
    else
      ASSERT_NE(CalculateSettingFragment(), nullptr);
    QApplication::processEvents();
    EXPECT_NE(parents(), "not calculated") << (rightClick ? "right click" : "One nucleus");
    EXPECT_EQ(parents(), "1") << (rightClick ? "right click" : "One nucleus");
  }
  statistics->CloseWindow();
}

// The calculation leaves every block as the document has it (the Wien filter's dispersion term
// written for each ion is put back).
TEST_F(UserWorkKept, ACalculationLeavesTheSetUpAsItWas) {
  const std::string before = SetupText(kSetupModeConfiguration);
  ASSERT_NE(CalculateSettingFragment(), nullptr);
  EXPECT_EQ(ChangedLines(before, SetupText(kSetupModeConfiguration)), std::vector<std::string>{});
}

// --- Cancel gives the block back whole ---

TEST_F(UserWorkKept, CancelAfterSwitchingADipoleToEBlockGivesTheBlockBack) {
  ASSERT_NE(CalculateSettingFragment(), nullptr);
  DocumentModified = false;
  SwitchToEBlockThenCancel<TBrhoDlg>(Dipole(2));
  EXPECT_FALSE(DocumentModified);
  EXPECT_GT(Records(), 0) << "an editor cancelled without a change keeps the results";
}

TEST_F(UserWorkKept, CancelAfterSwitchingAnElectrostaticDipoleToEBlockGivesTheBlockBack) {
  auto& deflector = static_cast<BLOCK_ED&>(*CreateBlock(kBlockElecDipole, "ED", nullptr));
  SwitchToEBlockThenCancel<TElecDipoleDlg>(deflector);
}

// A dipole whose matrix came from an outside map with higher-order terms: a matrix calculation
// in the transport dialog, then Cancel, leaves its orders and matrices as they were.
TEST_F(UserWorkKept, CancelledDipoleMatrixCalculationKeepsTheOrdersOfTheMap) {
  BLOCK_D& dipole = Dipole(2);
  dipole.SetSEMethod(1);
  dipole.SetSecondOrder(true);
  dipole.SetHighOrderLines(true);
  dipole.GetHighOrderList().push_back(HighOrderElement::Parse("3; 0;  0 0 0 0 0 0  +1.0000e-03"));
  const std::string document = SetupText(kSetupModeDocument);
  TDipoleTransportDlg transport(Main(), dipole);
  RunModal(transport, [&] {
    transport.CmCalculate();
    EXPECT_FALSE(dipole.HasHighOrderLines()) << "the calculation gives first and second order only";
    transport.EvCommand(win::IDCANCEL);
  });
  EXPECT_TRUE(dipole.HasSecondOrder());
  EXPECT_TRUE(dipole.HasHighOrderLines());
  EXPECT_EQ(ChangedLines(document, SetupText(kSetupModeDocument)), std::vector<std::string>{});
}

// A matrix calculation accepted in a sub-dialog belongs to the editor that opened it: Cancel of
// the block's editor puts the block back as it was, with the construction mode and length the
// matrix was calculated for, and the rates of the line stay.
TEST_F(UserWorkKept, AMatrixAcceptedInASubDialogGoesWithTheEditorsCancel) {
  ASSERT_NE(CalculateSettingFragment(), nullptr);
  DocumentModified = false;
  const int records = Records();
  const std::string document = SetupText(kSetupModeDocument);
  BLOCK_D& dipole = Dipole(2);
  const OPTICAL_MATRIX before = dipole.OwnMatrix();
  TBrhoDlg editor(Main(), dipole);
  RunModal(editor, [&] {
    Click(editor.ControlById<TRadioButton>(IDC_DOB_E_BLOCK));
    OnNextModal([](QDialog& transport) {
      ClickButton(transport, "Calculate Optical matrix");
      ClickButton(transport, "Copy These Calculations\nin the Block Matrix");
    });
    editor.CmMatrixCalculations();
    EXPECT_NE(dipole.OwnMatrix()[0][0], before[0][0]) << "the accepted matrix";
    editor.EvCommand(win::IDCANCEL);
  });
  QApplication::processEvents();
  EXPECT_EQ(dipole.GetSEMethod(), 0);
  for (int row = 0; row < 6; ++row)
    for (int column = 0; column < 6; ++column)
      EXPECT_EQ(dipole.OwnMatrix()[row][column], before[row][column]) << row << column;
  EXPECT_EQ(ChangedLines(document, SetupText(kSetupModeDocument)), std::vector<std::string>{});
  EXPECT_FALSE(DocumentModified);
  EXPECT_EQ(Records(), records) << "the rates of the line stay";
}

TEST_F(UserWorkKept, ADeflectorMatrixAcceptedInTheEditorGoesWithItsCancel) {
  auto& deflector = static_cast<BLOCK_ED&>(*CreateBlock(kBlockElecDipole, "ED", nullptr));
  deflector.SetSEMethod(1);
  ASSERT_NE(CalculateSettingFragment(), nullptr);
  DocumentModified = false;
  const int records = Records();
  const OPTICAL_MATRIX before = deflector.OwnMatrix();
  TElecDipoleDlg editor(Main(), deflector);
  box_->Clear();
  RunModal(editor, [&] {
    box_->Answer(win::IDYES);  // "Accept?"
    editor.CmMatrixListing();
    EXPECT_NE(deflector.OwnMatrix()[0][0], before[0][0]) << "the accepted matrix";
    editor.EvCommand(win::IDCANCEL);
  });
  QApplication::processEvents();
  for (int row = 0; row < 6; ++row)
    for (int column = 0; column < 6; ++column)
      EXPECT_EQ(deflector.OwnMatrix()[row][column], before[row][column]) << row << column;
  EXPECT_FALSE(DocumentModified);
  EXPECT_EQ(Records(), records);
}

// --- What a dialog shows is what it saves ---

// "General setting of block" on a switched-off block shows and keeps its own length: a 5 m
// drift, switched off, renamed and switched on again, is 5 m long.
TEST_F(UserWorkKept, GeneralSettingOfASwitchedOffBlockKeepsItsLength) {
  auto& drift = static_cast<BLOCK_Drift&>(*CreateBlock(kBlockDrift, "drift", nullptr));
  drift.SetLength(5.0, true);
  drift.SetAvailable(false);
  TBlockOptionDlg settings(Main(), drift);
  RunModal(settings, [&] {
    EXPECT_EQ(settings.Edit(IDC_OPTION_LENGTH)->GetText(), "5.0000");
    Type(settings.Edit(IDC_OPTION_NAME), "long drift");
    settings.EvCommand(win::IDOK);
  });
  drift.SetAvailable(true);
  EXPECT_EQ(drift.GetName(), "long drift");
  EXPECT_EQ(drift.GetLength(false), 5.0);
}

// --- Documents keep what they store ---

// A document of mechanism 4 with computed regions for a 238U beam, opened from a start on the
// example's 48Ca beam: its regions stay, without the message of a changed beam.
TEST_F(UserWorkKept, AbrasionFissionDocumentOpensWithItsRegions) {
  const Cproj startBeam = GlobalProjectile;
  GlobalProjectile.AssignNuclide(Celement(92, 146));
  GlobalProjectile.SetEnergy(1000.0);
  MechanismOptions.reaction = 4;
  const double values[kAbrasionFissionRegionCount][3] = {{120.0, 12.5, 3.0}, {80.0, 40.0, 9.0}, {20.0, 95.0, 20.0}};
  for (int c = 0; c < kAbrasionFissionRegionCount; ++c)
    AbrasionFissionRegions->Region(c)->SetValues(values[c][0], values[c][1], values[c][2]);
  const fs::path document = Home() / "uranium.zad";
  ASSERT_GE(WriteSetupFile(document, kSetupModeDocument), 0);
  GlobalProjectile = startBeam;
  MechanismOptions.reaction = 0;
  AbrasionFissionRegions->ResetToDefaults();
  DocumentModified = false;
  CalcList.NoteResultsSaved();

  box_->Clear();
  files_->Answer(document.string());
  SendMainWindowCommand(kCmFileOpen);
  QApplication::processEvents();
  ASSERT_EQ(GlobalProjectile.GetZ(), 92);
  ASSERT_EQ(MechanismOptions.reaction, 4);
  for (const std::string& text : Texts()) EXPECT_EQ(text.find("AF excitation energy regions"), std::string::npos);
  for (int c = 0; c < kAbrasionFissionRegionCount; ++c) {
    const AF_FissileNucleus& region = *AbrasionFissionRegions->Region(c);
    EXPECT_NEAR(region.GetCrossSection(), values[c][0], 1e-3 * values[c][0]) << c;
    EXPECT_DOUBLE_EQ(region.GetExcitationEnergy(), values[c][1]) << c;
    EXPECT_DOUBLE_EQ(region.GetWidth(), values[c][2]) << c;
  }
  EXPECT_FALSE(AbrasionFissionRegions->AnyRegionFlag());
}

// --- Modeless editors ---

// The gamma-detector editor, edited and then closed without OK after an option file was loaded:
// the loaded model stays. Closed so without a load, it puts back what it opened on.
TEST_F(UserWorkKept, GammaDetectorClosedAfterALoadKeepsTheLoadedModel) {
  const fs::path options = UserFolder() / "options" / "gamma.lopt";
  fs::create_directories(options.parent_path());
  std::ofstream(options) << "[GammaDetector]\ncoef0=2.5\n";
  const double opening = GammaDetector.coef0;
  for (const bool load : {false, true}) {
    auto detector = std::make_unique<TGammaDetector>(Main());
    ASSERT_TRUE(detector->Create());
    Type(detector->ControlById<TEdit>(kGammaCoefficient), "3");
    EXPECT_EQ(GammaDetector.coef0, 3.0);
    if (load) {
      files_->Answer(options.string());
      SendMainWindowCommand(kCmLoadOptions);
      EXPECT_EQ(GammaDetector.coef0, 2.5);
    }
    detector->CmCancel();
    EXPECT_EQ(GammaDetector.coef0, load ? 2.5 : opening) << load;
  }
}

}  // namespace
