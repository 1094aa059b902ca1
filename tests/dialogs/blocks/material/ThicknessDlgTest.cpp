// The material and thickness editor driven headless: the thickness arithmetic in its units,
// the density and composition rules, the modes, OK and Cancel.

#include "dialogs/blocks/material/ThicknessDlg.h"

#include <QApplication>
#include <QPushButton>

#include "dialogs/blocks/material/PTDlg.h"
#include "physics/ElementTables.h"
#include "physics/FormatText.h"
#include "physics/NumberText.h"
#include "platform/misc/ProgramFolder.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/support/WindowClicks.h"
#include "tests/dialogs/blocks/material/MaterialDialogFixture.h"

namespace {

// Formats a number and trims the text the way a cell shows it, so that an expected value can be
// compared with the text of an edit.
std::string CellNumberForTest(const char* format, double value) {
  std::string text = FormatText(format, value);
  TrimNumberText(text);
  return text;
}

class ThicknessDlgTest : public MaterialDialogTest {
 protected:
  // A dialog on the material, created, filled, with its posted unit click handled.
  TThicknessDlg& Open(int mode = kThicknessModeFull) {
    dialog_ = std::make_unique<TThicknessDlg>(nullptr, material_, "Material", mode);
    // An ASSERT cannot be used here, because it returns without a value and this function has to
    // return the dialog.
    EXPECT_TRUE(dialog_->Create());
    FlushPostedMessages();
    return *dialog_;
  }
  // Cells 0 and 1 are the thickness at 0 degrees as a length and as mass per area; cells 2 and 3
  // are the same two along the beam.
  std::string Cell(int unitIndex) const { return dialog_->thicknessEdit[unitIndex]->GetText(); }

  // Declared before dialog_ and so destroyed after it: the dialog edits this object in place and
  // must not outlive it.
  Compound material_{14, 100, kMicron};  // silicon
  std::unique_ptr<TThicknessDlg> dialog_;
};

// micron = mg/cm2 x 10 / density; effective = at 0 degrees / cos(angle).
TEST_F(ThicknessDlgTest, ThicknessInEveryUnitForDensityTwo) {
  // With density 2, 100 mg/cm2 are 100 x 10 / 2 = 500 micron. At 60 degrees the cosine is 0.5, so
  // the two effective cells double to 1000 and 200. The larger units then divide the numbers by
  // 1000.
  TThicknessDlg& d = Open();
  Type(d.densityEdit, "2");
  Click(d.unitRadio[1]);
  Type(d.thicknessEdit[1], "100");
  struct Case {
    const char* name;
    std::function<void()> change;
    const char* cells[4];
  };
  const Case cases[] = {
      {"at 0 degrees", [] {}, {"500", "100", "500", "100"}},
      {"tilted by 60 degrees", [&] { Type(d.angleEdit, "60"); }, {"500", "100", "1000", "200"}},
      {"back to 0 degrees", [&] { Type(d.angleEdit, "0"); }, {"500", "100", "500", "100"}},
      {"g/cm2 && mm", [&] { Click(d.mmRadio); }, {"0.5", "0.1", "0.5", "0.1"}},
  };
  // The cases build on each other: each change acts on the state left by the one before, so their
  // order matters.
  for (const Case& c : cases) {
    c.change();
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Cell(i), c.cells[i]) << c.name << ", cell " << i;
  }
  EXPECT_EQ(d.unitLabel[0]->GetText(), "mm");
  EXPECT_EQ(d.unitLabel[1]->GetText(), "g/cm2");
  // The button for the larger units changes the current unit from mg/cm2 to g/cm2, but not the
  // amount of material: it is still 100 mg/cm2.
  EXPECT_EQ(material_.GetUnit(), kGCm2);
  EXPECT_NEAR(material_.GetThicknessInUnit(kMgCm2AlongBeam), 100, 1e-9);
}

TEST_F(ThicknessDlgTest, ANewDensityKeepsTheNumberTypedInTheCurrentUnit) {
  TThicknessDlg& d = Open();
  Click(d.unitRadio[1]);
  Type(d.thicknessEdit[1], "100");
  // The number in the current unit is held and the others are derived from it again: 100 x 10 / 4
  // = 250 micron.
  Type(d.densityEdit, "4");
  EXPECT_EQ(Cell(1), "100");
  EXPECT_EQ(Cell(0), "250");
  EXPECT_DOUBLE_EQ(material_.GetThicknessInUnit(kMgCm2), 100);
  // Only the current unit's edit takes typing.
  EXPECT_TRUE(d.thicknessEdit[0]->IsReadOnly());
  EXPECT_FALSE(d.thicknessEdit[1]->IsReadOnly());
}

TEST_F(ThicknessDlgTest, ACompositionChangeReplacesTheDensityByItsDefault) {
  TThicknessDlg& d = Open();
  Type(d.densityEdit, "5");
  struct Case {
    const char* name;
    std::function<void()> change;
  };
  const Case cases[] = {
      {"Z of row 0", [&] { Type(d.zEdit[0], "6"); }},
      {"a second row", [&] { Click(d.rowCheck[1]); }},
      {"its stoichiometric number", [&] { Type(d.stoichEdit[1], "3"); }},
      {"gas", [&] { Click(d.gasRadio); }},
  };
  for (const Case& c : cases) {
    // Each composition change overwrites the density, so 5 is typed again before the next one;
    // otherwise a case that changed nothing could pass on the result of the case before.
    Type(d.densityEdit, "5");
    c.change();
    // A copy works out the default for the new composition, which leaves the material under test
    // alone. The tolerance is relative, so it suits a solid and a much thinner gas alike.
    Compound expected(material_);
    expected.ComputeDensity();
    EXPECT_NE(d.densityEdit->GetText(), "5") << c.name;
    EXPECT_NEAR(material_.GetDensity(), expected.GetDensity(), 1e-4 * expected.GetDensity()) << c.name;
  }
  EXPECT_EQ(material_.GetIngredientAtoms(1), 3);
  EXPECT_TRUE(material_.IsGas());
  EXPECT_TRUE(d.calculateDensityButton->IsWindowVisible());
}

TEST_F(ThicknessDlgTest, AOneLetterSymbolGetsItsBlankAndResolves) {
  TThicknessDlg& d = Open();
  // Symbols are two characters wide, a single letter being followed by a blank. C must therefore
  // resolve to carbon, 6, while the name shows no blank, and Ca must still reach calcium, 20.
  Type(d.symbolEdit[0], "C");
  EXPECT_EQ(material_.GetIngredientZ(0), 6);
  EXPECT_EQ(d.zEdit[0]->GetText(), "6");
  EXPECT_EQ(d.massEdit[0]->GetText(), "12.011");
  EXPECT_EQ(d.nameLabel->GetText(), "C");
  Type(d.symbolEdit[0], "Ca");
  EXPECT_EQ(material_.GetIngredientZ(0), 20);
}

TEST_F(ThicknessDlgTest, TheStoichColumnShowsForMixturesAndGases) {
  TThicknessDlg& d = Open();
  EXPECT_FALSE(d.stoichTitle->IsWindowVisible());
  EXPECT_FALSE(d.stoichEdit[0]->IsWindowVisible());
  EXPECT_FALSE(d.symbolEdit[1]->IsWindowVisible());
  // A single solid element needs no atom numbers, so the column is hidden until a second row is in
  // use. Silicon with 1 atom and Z 8 with 2 atoms then give SiO2.
  Click(d.rowCheck[1]);
  EXPECT_TRUE(d.stoichTitle->IsWindowVisible());
  EXPECT_TRUE(d.symbolEdit[1]->IsWindowVisible());
  Type(d.zEdit[1], "8");
  Type(d.stoichEdit[1], "2");
  EXPECT_EQ(d.nameLabel->GetText(), "SiO2");
}

TEST_F(ThicknessDlgTest, RowZeroStaysOnAndOtherRowsNeedTheMixtureFlag) {
  // Clearing the extra ingredients takes away the mixture flag. It is done before opening, because
  // the rows are enabled or disabled from it.
  material_.ClearExtraIngredients();
  TThicknessDlg& d = Open();
  EXPECT_FALSE(d.rowCheck[0]->IsWindowEnabled());
  EXPECT_FALSE(d.rowCheck[1]->IsWindowEnabled());
  EXPECT_FALSE(d.dictionaryButton->IsWindowEnabled());
  // The check boxes are disabled, so the test sets them and calls the handler itself. The handler
  // must undo the check mark as well as leave the material alone.
  d.rowCheck[0]->SetCheck(BF_UNCHECKED);
  d.ElementRowToggled(0);
  d.rowCheck[2]->SetCheck(BF_CHECKED);
  d.ElementRowToggled(2);
  EXPECT_TRUE(material_.IsIngredientUsed(0));
  EXPECT_FALSE(material_.IsIngredientUsed(2));
  EXPECT_EQ(d.rowCheck[0]->GetCheck(), BF_CHECKED);
  EXPECT_EQ(d.rowCheck[2]->GetCheck(), BF_UNCHECKED);
}

TEST_F(ThicknessDlgTest, ModeOneDisablesAngleAndThicknessAndIgnoresUnitClicks) {
  TThicknessDlg& d = Open(kThicknessModeNoThickness);
  EXPECT_FALSE(d.angleEdit->IsWindowEnabled());
  for (int i = 0; i < 4; ++i) {
    EXPECT_FALSE(d.unitRadio[i]->IsWindowEnabled()) << i;
    EXPECT_FALSE(d.thicknessEdit[i]->IsWindowEnabled()) << i;
  }
  // The radio button is disabled, so its command is sent directly; the handler has to ignore it by
  // the mode and not rely on the button being out of reach.
  d.unitRadio[3]->SetCheck(BF_CHECKED);
  d.EvCommand(IDC_UNIT_RADIO + 3);
  EXPECT_EQ(material_.GetUnit(), kMicron);
}

TEST_F(ThicknessDlgTest, ModeThreeTakesTheThicknessOnlyAsALength) {
  TThicknessDlg& d = Open(kThicknessModeDetector);
  // Cells 1 and 3 hold mass per area and are closed in this mode; the lengths in cells 0 and 2
  // stay open.
  for (int i : {1, 3}) EXPECT_FALSE(d.thicknessEdit[i]->IsWindowEnabled()) << i;
  for (int i : {0, 2}) EXPECT_TRUE(d.thicknessEdit[i]->IsWindowEnabled()) << i;
  EXPECT_FALSE(d.solidRadio->IsWindowEnabled());
}

TEST_F(ThicknessDlgTest, ModeTwoFixesStateAndDensity) {
  material_.SetGas();
  TThicknessDlg& d = Open(kThicknessModeGas);
  EXPECT_TRUE(d.densityEdit->IsReadOnly());
  EXPECT_FALSE(d.gasRadio->IsWindowEnabled());
  EXPECT_FALSE(d.mmRadio->IsWindowEnabled());
  EXPECT_FALSE(d.calculateDensityButton->IsWindowVisible());
}

// The fill writes every cell; the handlers, guarded by the ready flag, change nothing then.
TEST_F(ThicknessDlgTest, OpeningChangesNothing) {
  // None of these values is a default: a set density, a tilt and a length along the beam in mm. A
  // handler that wrote a cell's text back during the fill, or a unit click that converted, would
  // show in the comparison.
  material_.SetDensity(2.1234);
  material_.SetAngle(12.5);
  material_.SetThicknessInUnit(0.25, kMillimetreAlongBeam);
  const Compound before(material_);
  TThicknessDlg& d = Open();
  ExpectSameMaterial(material_, before);
  EXPECT_EQ(d.unitRadio[2]->GetCheck(), BF_CHECKED);
  EXPECT_EQ(d.mmRadio->GetCheck(), BF_CHECKED);
  EXPECT_EQ(Cell(2), "0.25");
}

TEST_F(ThicknessDlgTest, ARowInUseWithoutAtomsRefusesOk) {
  TThicknessDlg dialog(nullptr, material_, "Material", kThicknessModeFull);
  // Visibility is noted inside the script, because after RunModal the dialog is closed in either
  // case.
  bool openAfterOk = false;
  const int result = RunModal(dialog, [&] {
    Click(dialog.rowCheck[1]);
    Type(dialog.stoichEdit[1], "0");
    dialog.EvCommand(win::IDOK);
    openAfterOk = dialog.Dialog()->isVisible();
    Type(dialog.stoichEdit[1], "2");
    dialog.EvCommand(win::IDOK);
  });
  EXPECT_TRUE(openAfterOk);
  // Only the first OK, with 0 atoms in a used row, may raise a message; the second, with 2 atoms,
  // must pass silently.
  ASSERT_EQ(messages_.Messages().size(), 1u);
  EXPECT_EQ(messages_.Messages()[0].text, "Check Stoich. in Compound!");
  EXPECT_EQ(messages_.Messages()[0].caption, "Error");
  EXPECT_EQ(result, win::IDOK);
  EXPECT_TRUE(MaterialDialogAccepted);
  EXPECT_TRUE(DocumentModified);
  // The command is posted, so it is recorded only once the queue has been emptied.
  FlushPostedMessages();
  EXPECT_EQ(commands_.Commands(), (std::vector<RecordedCommand>{{26209, CommandDelivery::kPosted}}));
}

TEST_F(ThicknessDlgTest, AZOutsideOneTo100IsClampedAndRefusedOnOk) {
  TThicknessDlg dialog(nullptr, material_, "Material", kThicknessModeFull);
  bool openAfterOk = false;
  const int result = RunModal(dialog, [&] {
    Type(dialog.zEdit[0], "150");
    // The material takes the clamped value at once, but OK is still refused because of the 150
    // typed. Cancel then has to bring back the original 14.
    EXPECT_EQ(material_.GetIngredientZ(0), 100);
    dialog.EvCommand(win::IDOK);
    openAfterOk = dialog.Dialog()->isVisible();
    dialog.EvCommand(win::IDCANCEL);
  });
  EXPECT_TRUE(openAfterOk);
  EXPECT_EQ(result, win::IDCANCEL);
  ASSERT_EQ(messages_.Messages().size(), 1u);
  EXPECT_EQ(messages_.Messages()[0].text, "Value is not in the range 1 to 100.");
  EXPECT_EQ(material_.GetIngredientZ(0), 14);
  FlushPostedMessages();
  EXPECT_TRUE(commands_.Commands().empty());
}

TEST_F(ThicknessDlgTest, CancelPutsTheMaterialBackAndTellsNobody) {
  material_.SetAngle(5);
  const Compound before(material_);
  TThicknessDlg dialog(nullptr, material_, "Material", kThicknessModeFull);
  const int result = RunModal(dialog, [&] {
    // The steps touch composition, atoms, density, tilt, unit and state, so Cancel has to restore
    // the whole material and not just single cells.
    Click(dialog.rowCheck[1]);
    Type(dialog.zEdit[1], "8");
    Type(dialog.zEdit[0], "1");
    Type(dialog.stoichEdit[0], "2");
    Click(dialog.rowCheck[1]);  // off again: its slot keeps oxygen
    Type(dialog.densityEdit, "3");
    Type(dialog.angleEdit, "30");
    Click(dialog.mmRadio);
    Click(dialog.gasRadio);
    // Escape goes to the Qt dialog as a key press and not through EvCommand; it must end in the
    // same Cancel, with the material restored.
    QTest::keyClick(dialog.Dialog(), Qt::Key_Escape);
  });
  EXPECT_EQ(result, win::IDCANCEL);
  ExpectSameMaterial(material_, before);
  EXPECT_FALSE(MaterialDialogAccepted);
  FlushPostedMessages();
  EXPECT_TRUE(commands_.Commands().empty());
}

TEST_F(ThicknessDlgTest, TheElementChooserSetsTheRowAndItsCancelLeavesIt) {
  TThicknessDlg dialog(nullptr, material_, "Material", kThicknessModeFull);
  // Prepares the answer to the chooser and has to be called before the click that opens it, since
  // that click returns only when the chooser is closed. The timer fires inside the chooser's own
  // event loop. A positive Z presses the Au button whatever its value; 0 presses Escape.
  const auto pick = [](int Z) {
    QTimer::singleShot(0, [Z] {
      auto* chooser = dynamic_cast<QDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(chooser, nullptr);
      if (Z > 0) {
        for (QObject* child : chooser->children())
          if (auto* button = qobject_cast<QPushButton*>(child); button && button->text() == "Au") button->click();
      } else {
        QTest::keyClick(chooser, Qt::Key_Escape);
      }
    });
  };
  RunModal(dialog, [&] {
    pick(79);
    Click(dialog.ptButton[0]);
    EXPECT_EQ(ChosenElementZ, 79);
    EXPECT_EQ(material_.GetIngredientZ(0), 79);
    EXPECT_EQ(dialog.symbolEdit[0]->GetText(), "Au");
    pick(0);
    Click(dialog.ptButton[0]);
    // A cancelled chooser leaves 0 as the chosen element, and the editor must read that as no
    // choice and keep gold in the row.
    EXPECT_EQ(ChosenElementZ, 0);
    EXPECT_EQ(material_.GetIngredientZ(0), 79);
    dialog.EvCommand(win::IDOK);
  });
}

// The sub-dialogs run from the editor's buttons; the newest modal dialog is driven through its
// widgets.
void ClickInNextModal(const QString& buttonText, int occurrence = 0) {
  // As with the element chooser, call this before the click that opens the dialog. The values are
  // captured by copy because the timer fires after this function has returned. Only buttons with
  // the wanted text are counted, so occurrence 2 means the third of them.
  QTimer::singleShot(0, [buttonText, occurrence] {
    QWidget* modal = QApplication::activeModalWidget();
    ASSERT_NE(modal, nullptr);
    int seen = 0;
    for (QObject* child : modal->children())
      if (auto* button = qobject_cast<QPushButton*>(child); button && button->text() == buttonText && seen++ == occurrence) {
        button->click();
        return;
      }
    ADD_FAILURE() << "no button " << buttonText.toStdString();
  });
}

TEST_F(ThicknessDlgTest, GasDensityFromTheRememberedConditions) {
  material_.SetIngredientZ(0, 7, true);
  material_.SetGas();
  material_.SetIngredientAtoms(0, 2, true);
  // The temperature is a remembered setting, placed before the editor opens; the pressure is left
  // at its reset value, which the last check expects to be 760.
  GasTemperatureK = 77;
  TThicknessDlg& d = Open();
  ClickInNextModal("Fix");
  Click(d.calculateDensityButton);
  // The density in g/cm3 for N2 at 77 K and 760 Torr: 28.01 / 62.36 / 77 x 760 x 0.001, about
  // 0.0044.
  const double expected = material_.GetMolarMass() / 62.36 / 77 * 760 * 0.001;
  EXPECT_EQ(d.densityEdit->GetText(), CellNumberForTest("%.5g", expected));
  EXPECT_NEAR(material_.GetDensity(), expected, 1e-4 * expected);
  EXPECT_DOUBLE_EQ(GasTemperatureK, 77);
  EXPECT_DOUBLE_EQ(GasPressureTorr, 760);
}

TEST_F(ThicknessDlgTest, TheCompoundDictionaryRefillsTheEditor) {
  const TemporaryFolder folder;
  // Two empty sections come first, so water lands in the third list; that is why the third Input
  // button is pressed below.
  folder.WriteFile("compound.dat", "*\n*\n*\nWater,H2O,1.0\n*\n");
  SetProgramBinFolder(folder.Path());
  TThicknessDlg& d = Open();
  ClickInNextModal("Input", 2);
  Click(d.dictionaryButton);
  // The folder is local to this test, so the program-wide path is set back by hand as soon as the
  // dictionary has been read.
  SetProgramBinFolder({});
  EXPECT_EQ(d.nameLabel->GetText(), "H2O");
  EXPECT_EQ(d.zEdit[1]->GetText(), "8");
  EXPECT_EQ(d.stoichEdit[0]->GetText(), "2");
  EXPECT_EQ(d.densityEdit->GetText(), "1");
  EXPECT_TRUE(d.symbolEdit[1]->IsWindowVisible());
}

TEST(PTDlg, RightClickAndCancelChooseNothingAndTheColoursAreThePartsOwn) {
  // Starts from an element other than 0, so that the 0 expected after the right click shows that
  // closing cleared the choice.
  ChosenElementZ = 12;
  TPTDlg chooser(nullptr);
  ASSERT_TRUE(chooser.Create());
  EXPECT_EQ(chooser.Dialog()->palette().color(QPalette::Window), QColor(213, 255, 255));
  EXPECT_EQ(chooser.ControlById<TButton>(IDC_ELEMENT_BUTTON + 1)->DeclaredText(), "H ");
  // A right click on the dialog, off its buttons, as the window system gives it.
  bool closedByTheClick = false;
  RunModal(chooser, [&] {
    ClickThroughWindow(*chooser.Dialog(), QPoint(2, 2), Qt::RightButton);
    closedByTheClick = !chooser.Dialog()->isVisible();
    // If the click did not close the chooser, it is closed here, so that the test fails at the
    // check below instead of waiting in RunModal for good.
    if (!closedByTheClick) chooser.Dialog()->reject();
  });
  EXPECT_TRUE(closedByTheClick);
  EXPECT_EQ(ChosenElementZ, 0);
  TPTDlg second(nullptr);
  ASSERT_TRUE(second.Create());
  // Button ids are the base plus Z, as with H at + 1, so + 26 must choose element 26.
  second.EvCommand(IDC_ELEMENT_BUTTON + 26);
  EXPECT_EQ(ChosenElementZ, 26);
}

}  // namespace
