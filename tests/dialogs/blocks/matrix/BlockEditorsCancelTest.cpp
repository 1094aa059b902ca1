// Every editor of a block of the line, on the shipped example (48Ca on 9Be tuned on 42S) with a
// block of every other kind behind its detectors: whatever the user typed and pressed, the
// buttons that retune other blocks and the sub-dialogs accepted on the way included, Cancel,
// Esc and the close box leave the document as the program writes it byte for byte as it was,
// and so does OK without a change; neither marks the document changed nor asks the main window
// or the editor's opener to drop the results. Clicks and keys reach the editor through its
// window.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QScrollArea>
#include <QTest>
#include <QWindow>
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/blocks/BlockDialogOpener.h"
#include "dialogs/blocks/line/LineDialogs.h"
#include "dialogs/blocks/material/MatDlg.h"
#include "dialogs/blocks/material/MaterialBlockDialogs.h"
#include "dialogs/blocks/material/StripperDlg.h"
#include "dialogs/blocks/material/WedgeDlg.h"
#include "dialogs/blocks/matrix/FitDlg.h"
#include "dialogs/blocks/matrix/MatrixBlockDialogs.h"
#include "dialogs/blocks/optical/BrhoDlg.h"
#include "dialogs/blocks/optical/BuncherDlg.h"
#include "dialogs/blocks/optical/D6Dlg.h"
#include "dialogs/blocks/optical/DelayDlg.h"
#include "dialogs/blocks/optical/DriftDlg.h"
#include "dialogs/blocks/optical/ElecDipoleDlg.h"
#include "dialogs/blocks/optical/GNSDlg.h"
#include "dialogs/blocks/optical/KickerDlg.h"
#include "dialogs/blocks/optical/MultipoleDlg.h"
#include "dialogs/blocks/optical/OpticalBlockDialogs.h"
#include "dialogs/blocks/optical/RotateDlg.h"
#include "dialogs/blocks/optical/ShiftDlg.h"
#include "dialogs/blocks/optical/SolDlg.h"
#include "dialogs/blocks/optical/WienDlg.h"
#include "documents/setup/BlockSections.h"
#include "documents/setup/SetupFile.h"
#include "dialogs/blocks/MainWindowCommandIds.h"
#include "physics/Globals.h"
#include "platform/owl/CommandRecorder.h"
#include "platform/owl/PostedMessages.h"
#include "platform/win/ScriptedMessageBox.h"
#include "separator/BlockBuncher.h"
#include "separator/BlockCible.h"
#include "separator/BlockCompensatingDipole.h"
#include "separator/BlockDelay.h"
#include "separator/BlockDipole.h"
#include "separator/BlockDrift.h"
#include "separator/BlockElecDipole.h"
#include "separator/BlockFactory.h"
#include "separator/BlockFit.h"
#include "separator/BlockGasFilled.h"
#include "separator/BlockKicker.h"
#include "separator/BlockLine.h"
#include "separator/BlockMaterial.h"
#include "separator/BlockRotate.h"
#include "separator/BlockShift.h"
#include "separator/BlockSolenoid.h"
#include "separator/BlockWedge.h"
#include "separator/BlockWien.h"
#include "tests/documents/setup/SetupTestFiles.h"
#include "tests/documents/startup/ExampleDocumentFolders.h"
#include "tests/support/DialogTesting.h"
#include "transport/RunState.h"

namespace {

// --- Input as the window system gives it

QWindow* WindowOf(const TDialog& d) { return d.Dialog()->windowHandle(); }

// Goes through the window's native handle instead of calling click(), so Qt itself decides which
// widget lies under the point. A widget that is covered does not get the click, just as for a
// user.
void ClickAt(QWidget& widget) {
  QWidget* window = widget.window();
  // A failed ASSERT leaves only this helper. The caller goes on with its next step, so one hidden
  // or disabled control can bring further failures after this one.
  ASSERT_TRUE(widget.isVisible() && widget.isEnabled()) << widget.objectName().toStdString();
  // In a dialog taller than the screen the user scrolls to it first.
  for (QWidget* parent = widget.parentWidget(); parent; parent = parent->parentWidget())
    if (auto* scroll = qobject_cast<QScrollArea*>(parent)) scroll->ensureWidgetVisible(&widget);
  // The centre is mapped to window coordinates after the scrolling above, because scrolling moves
  // the widget inside its window and a position taken earlier would miss it.
  QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                    widget.mapTo(window, widget.rect().center()));
}

// Finds the control by its resource id and clicks it through ClickAt, which demands that it be
// visible and enabled. An id the dialog doesn't have is reported with its number before the
// pointer is used.
void ClickOn(const TDialog& d, int id) {
  TControl* control = d.GetControl(id);
  ASSERT_NE(control, nullptr) << id;
  ClickAt(*control->GetWidget());
}

// Replaces the text of a cell: a click into it, Ctrl+A and the keys of the text.
void TypeInto(const TDialog& d, int id, const std::string& text) {
  // The click gives the cell the keyboard focus. The keys that follow are sent to the window,
  // which hands them to whatever has the focus.
  ClickOn(d, id);
  // Selects the old text so that the first key replaces it. With an empty new text no key follows,
  // and the old text stays selected but is not removed.
  QTest::keyClick(WindowOf(d), Qt::Key_A, Qt::ControlModifier);
  // The text arrives key by key: a cell given "1500" passes through "1", "15" and "150", so
  // whatever the editor does on a change also meets these intermediate values.
  for (const char c : text) QTest::keyClick(WindowOf(d), c);
}

// Opens the list and takes the entry below the chosen one.
void ChooseNextInList(const TDialog& d, int id) {
  ClickOn(d, id);
  // The open list is a popup window of its own, so the keys must go to its handle and not to the
  // dialog's. A null popup means that the click opened no list.
  QWidget* popup = QApplication::activePopupWidget();
  ASSERT_NE(popup, nullptr);
  QTest::keyClick(popup->windowHandle(), Qt::Key_Down);
  QTest::keyClick(popup->windowHandle(), Qt::Key_Return);
}

// The text must match exactly, line breaks included, and the first match gets the click. The
// function returns right after it, since that click may close the dialog whose children are being
// walked. A missing button is a non-fatal failure, so the caller continues.
void ClickButton(QDialog& dialog, const QString& text) {
  for (QAbstractButton* button : dialog.findChildren<QAbstractButton*>())
    if (button->text() == text) return ClickAt(*button);
  ADD_FAILURE() << "no button " << text.toStdString();
}

// In the modal dialog the next handler opens: the cell showing `shown` gets `typed` (when
// given), then the buttons of these texts are clicked, the last of them closing it.
void InNextModal(std::vector<QString> buttons, const QString& shown = {}, const std::string& typed = {}) {
  // Call this before the click that opens the dialog: that click doesn't return until the modal
  // dialog is closed, so nothing placed after it could operate the dialog. Everything is captured
  // by copy because the handler runs after this function has returned and its parameters are gone.
  OnNextModal([=](QDialog& dialog) {
    if (!shown.isEmpty()) {
      QLineEdit* cell = nullptr;
      // The loop has no break, so if several cells show the same text, the last one found is
      // edited.
      for (QLineEdit* edit : dialog.findChildren<QLineEdit*>())
        if (edit->text() == shown) cell = edit;
      ASSERT_NE(cell, nullptr) << "no cell " << shown.toStdString();
      ClickAt(*cell);
      // The sub-dialog is a window of its own, so its cell is filled through its own handle here;
      // TypeInto works on a TDialog and an id, and neither is at hand.
      QTest::keyClick(dialog.windowHandle(), Qt::Key_A, Qt::ControlModifier);
      for (const char c : typed) QTest::keyClick(dialog.windowHandle(), c);
    }
    // The order of the list counts: in the dipole case the optical matrix must be calculated
    // before the second button can copy it into the block.
    for (const QString& text : buttons) ClickButton(dialog, text);
  });
}

// In the acceptances and slits dialog the next handler opens: every "Use in Calculations" box shown
// (the angular acceptances, the slits) clicked, then OK.
void AcceptancesUsedInNextModal() {
  // Like InNextModal, it has to be armed before the click that opens the dialog. It leaves out
  // hidden boxes, because ClickAt fails on a widget that isn't visible.
  OnNextModal([](QDialog& dialog) {
    int ticked = 0;
    for (QAbstractButton* box : dialog.findChildren<QAbstractButton*>())
      if (box->text() == "Use in Calculations" && box->isVisible()) {
        ClickAt(*box);
        ++ticked;
      }
    // Without this count a dialog that shows no such box would be accepted unchanged, and the case
    // would test nothing here. The check is non-fatal, so OK is still clicked and the dialog
    // doesn't stay open.
    EXPECT_GE(ticked, 2);
    ClickButton(dialog, "OK");
  });
}

// One way of leaving an editor without accepting it; the name serves the failure messages only.
struct Closing {
  const char* name;
  std::function<void(TDialog&)> close;
};

// Three separate routes into the dialog: a button's click, a key handled by the window, and a
// close request from the window itself. The Cancel test demands the same result, IDCANCEL, from
// each.
const Closing kClosings[] = {
    {"Cancel", [](TDialog& d) { ClickOn(d, win::IDCANCEL); }},
    {"Esc", [](TDialog& d) { QTest::keyClick(WindowOf(d), Qt::Key_Escape); }},
    {"close box", [](TDialog& d) { WindowOf(d)->close(); }},
};

// --- The line

template <class Block>
Block& Named(const std::string& name) {
  // Walks the line from its first block and takes the first with this name, so the names must be
  // unique. The cast to a reference throws std::bad_cast if that block is of another class.
  for (BLOCK* b = BlockLine.first; b; b = b->GetNext())
    if (b->GetName() == name) return dynamic_cast<Block&>(*b);
  // A reference can't be null, so a missing name throws. This also matters between rounds: the
  // dipole case renames "Dipole 1" to "D1", and if Cancel didn't restore the name, the next lookup
  // would end here.
  throw std::logic_error("no block " + name);
}

// The sections of one block after the stripper as the document holds them.
std::string BlockText(BLOCK& block) {
  // Writes into memory in the same document mode that DocumentText uses, so a difference between
  // two of these texts is a difference in what would be saved for the block.
  SetupFileWriter out;
  SetupSectionList sections = BuildBlockSections(block, nullptr, true);
  WriteSections(out, sections, kSetupModeDocument);
  return out.Bytes();
}

// The window that opens an editor (a tile of the set-up panel): hears what the editor tells it.
class Opener : public TWindow {
 public:
  Opener() : TWindow(nullptr, "Opener") {}
  // Only records the id and does nothing with it, so a command from the editor has no effect on
  // the line and can be examined after the editor has closed.
  void EvCommand(int id) override { commands.push_back(id); }
  std::vector<int> commands;
};

// Opening and editing are separate steps because the Cancel test needs a new editor for each way
// of closing, and the OK test opens the editor without running the edit at all.
struct EditorCase {
  const char* name;
  std::function<std::unique_ptr<TDialog>()> open;
  // What the user types and presses; its sub-dialogs are accepted.
  std::function<void(TDialog&)> edit;
  // Blocks the buttons retune besides the edited one.
  std::vector<const char*> retuned;
};

// Holds the example line extended by the further blocks, and the opener and scripted message box
// that the cases use. The line itself is global, so the tests reach it through Named and
// BlockLine.
class BlockEditorsCancelTest : public ExampleDocumentFolders {
 protected:
  void SetUp() override {
    ExampleDocumentFolders::SetUp();
    // An ASSERT in the base SetUp returns only from that function. Without this check the blocks
    // would be added to a line that was never loaded.
    if (HasFatalFailure()) return;
    AddBlockOfEveryOtherKind();
    // Must follow the adding of the blocks, so that the line is brought up to date with them in it
    // before the first document text is taken.
    LineChangedAsTheMainWindowSeesIt();
    // The registry outlives a single test, so it is emptied before the registrations here and
    // again in TearDown; neither leftovers from another test nor these entries carry over.
    ClearBlockDialogRegistry();
    RegisterLineDialogs();
    RegisterMaterialBlockDialogs();
    RegisterOpticalBlockDialogs();
    RegisterMatrixBlockDialogs();
    box_.Clear();
  }
  void TearDown() override {
    ClearBlockDialogRegistry();
    ExampleDocumentFolders::TearDown();
  }

  static void AddBlockOfEveryOtherKind() {
    // Three entries share the drift type, because the drift, multipole and electric quadrupole
    // editors all work on a BLOCK_Drift. They differ by name here and by the mode set below.
    for (const auto& [type, name] : std::vector<std::pair<int, const char*>>{
             {kBlockDrift, "Drift"}, {kBlockDrift, "Multipole"}, {kBlockDrift, "E-quadrupole"},
             {kBlockRotate, "Rotation"}, {kBlockShift, "Shift"}, {kBlockDelay, "Delay"},
             {kBlockRFSeparator, "RF separator"}, {kBlockBuncher, "Buncher"}, {kBlockSolenoid, "Solenoid"},
             {kBlockElecDipole, "Deflector"}, {kBlockGasFilled, "Gas-filled"}, {kBlockCompDipole, "Compensating"},
             {kBlockFit, "Fit"}, {kBlockFaradayCup, "Cup"}})
      CreateBlock(type, name, nullptr);
    // The mode makes these two blocks fit for their own editors, TMultipoleDlg and TEQuadDlg; the
    // block named "Drift" keeps the mode it was created with.
    Named<BLOCK_Drift>("Multipole").SetMode(kDriftMagneticMultipole);
    Named<BLOCK_Drift>("E-quadrupole").SetMode(kDriftElectricQuadrupole);
  }

  // The document as the program writes it, without the lines that tell when it was written.
  std::string DocumentText() const { return WrittenSetupText(Home() / "written.zad", kSetupModeDocument, {"Date", "Time"}); }

  std::vector<EditorCase> Cases();

  win::ScriptedMessageBox box_;
  Opener opener_;
};

// The lambdas look up their block when an editor is opened, not when the table is built, so each
// round finds the line as it then is. Many capture this fixture for its opener or message box, so
// the table must not outlive it.
std::vector<EditorCase> BlockEditorsCancelTest::Cases() {
  return {
      {"target", [this] { return std::make_unique<TTargetDlg>(&opener_, *BlockLine.target, kThicknessModeFull); },
       [](TDialog& d) {
         TypeInto(d, IDC_THICKNESS + 1, "1500");
         AcceptancesUsedInNextModal();
         ClickOn(d, IDC_CUT_SLITS);
       },
       {}},
      {"stripper", [this] { return std::make_unique<TStripperDlg>(&opener_, *BlockLine.stripper, kThicknessModeFull); },
       [](TDialog& d) { TypeInto(d, IDC_THICKNESS, "25"); }, {}},
      {"wedge",
       [this] { return std::make_unique<TWedgeDlg>(&opener_, Named<BLOCK_Wedge>("Wedge")); },
       [](TDialog& d) {
         TypeInto(d, IDC_THICKNESS, "250");
         // The slope cell is read-only in the other profile modes, so the slope mode is chosen
         // before the angle is typed.
         ClickOn(d, IDC_PROFILE_RADIO);
         TypeInto(d, IDC_SLOPE_ANGLE, "3.5");
         // Pressed last, so that the blocks listed below are retuned for the wedge as edited, with
         // its new thickness and angle.
         ClickOn(d, IDC_RETUNE);
       },
       {"Dipole 2", "Wien"}},
      {"material",
       [this] { return std::make_unique<TMatDlg>(&opener_, Named<BLOCK_M>("Material 1"), kThicknessModeFull); },
       [](TDialog& d) {
         TypeInto(d, IDC_THICKNESS, "400");
         ClickOn(d, IDC_REACTIONS);
         // Comes after the new thickness, so the retuning has a changed block to follow. The
         // "Deflector" listed below must differ afterwards.
         ClickOn(d, IDC_RETUNE);
         AcceptancesUsedInNextModal();
         ClickOn(d, IDC_CUT_SLITS);
       },
       {"Deflector"}},
      {"Faraday cup",
       [this] { return std::make_unique<TMatDlg>(&opener_, Named<BLOCK_M>("Cup"), kThicknessModeNoThickness); },
       [](TDialog& d) { TypeInto(d, IDC_ROW_Z, "29"); }, {}},
      {"dipole",
       [this] { return std::make_unique<TBrhoDlg>(&opener_, Named<BLOCK_D>("Dipole 1")); },
       [](TDialog& d) {
         TypeInto(d, IDC_DOB_CELL0, "3.2");
         // Retunes the other blocks while this dipole holds the typed 3.2, so they move away from
         // the setting they had before.
         ClickOn(d, IDC_DOB_OTHER_BLOCKS);
         TypeInto(d, IDC_BRHO_RADIUS, "2.7");
         TypeInto(d, IDC_DOB_ZMQ, "1");
         ClickOn(d, IDC_DOB_E_BLOCK);
         // The cell is found by the text it shows, which is the block's name. Each new round
         // therefore relies on the previous Cancel having turned "D1" back into "Dipole 1".
         InNextModal({"OK"}, "Dipole 1", "D1");  // the general settings, accepted with a new name
         ClickOn(d, IDC_DOB_GENERAL);
         // The second text contains a line break because the button's caption does, and
         // ClickButton compares whole texts.
         InNextModal({"Calculate Optical matrix", "Copy These Calculations\nin the Block Matrix"});
         ClickOn(d, IDC_BRHO_MATRIX_CALCULATIONS);
         AcceptancesUsedInNextModal();
         ClickOn(d, IDC_DOB_ACCEPTANCES);
       },
       {"Dipole 2", "Wien", "Deflector"}},
      {"second dipole, retuned from its neighbours",
       [this] { return std::make_unique<TBrhoDlg>(&opener_, Named<BLOCK_D>("Dipole 2")); },
       [](TDialog& d) {
         TypeInto(d, IDC_DOB_CELL0, "2.9");
         // The others are retuned first, from the typed 2.9. The next two buttons then set this
         // dipole from its neighbours, so its own setting is overwritten more than once before the
         // closing.
         ClickOn(d, IDC_DOB_OTHER_BLOCKS);
         ClickOn(d, IDC_DOB_PREVIOUS);
         ClickOn(d, IDC_DOB_NEXT);
       },
       {"Dipole 1", "Wien"}},
      {"Wien filter",
       [this] { return std::make_unique<TWienDlg>(&opener_, Named<BLOCK_Wien>("Wien")); },
       [this](TDialog& d) {
         TypeInto(d, IDC_DOB_CELL0, "12");
         TypeInto(d, IDC_DOB_CELL0 + 1, "0.95");
         ClickOn(d, IDC_WIEN_HORIZONTAL);
         ClickOn(d, IDC_DOB_E_BLOCK);
         // The answer must be queued before the click, because the question is put and answered
         // while the click is still being handled.
         box_.Answer(win::IDNO);  // "Recalculate?" after the new bending direction
         ClickOn(d, IDC_WIEN_COUNTERCLOCKWISE);
         InNextModal({"Accept the Coefficient", "Accept the Matrix and the Coefficient"});
         ClickOn(d, IDC_WIEN_TRANSPORT);
         // Last in the sequence, so both dipoles are retuned to the filter after all its other
         // edits.
         ClickOn(d, IDC_DOB_OTHER_BLOCKS);
       },
       {"Dipole 1", "Dipole 2"}},
      {"drift", [this] { return std::make_unique<TDriftDlg>(&opener_, Named<BLOCK_Drift>("Drift")); },
       [](TDialog& d) { ClickOn(d, IDC_DRIFT_MODE0 + static_cast<int>(kDriftMagneticMultipole)); }, {}},
      {"multipole",
       [this] { return std::make_unique<TMultipoleDlg>(&opener_, Named<BLOCK_Drift>("Multipole")); },
       [](TDialog& d) {
         TypeInto(d, IDC_MP_FIELD, "3.5");
         TypeInto(d, IDC_MP_LENGTH, "0.8");
         ClickOn(d, IDC_MP_FIT_B_USE);
         ClickOn(d, IDC_MP_FIX);
         InNextModal({"OK"});
         ClickOn(d, IDC_MP_CALCULATE);
       },
       {}},
      {"electric quadrupole",
       [this] { return std::make_unique<TEQuadDlg>(&opener_, Named<BLOCK_Drift>("E-quadrupole")); },
       [](TDialog& d) {
         TypeInto(d, IDC_MP_FIELD, "20");
         ClickOn(d, IDC_MP_FIX);
       },
       {}},
      {"rotation",
       [this] { return std::make_unique<TRotateDlg>(&opener_, Named<BLOCK_Rotate>("Rotation")); },
       [](TDialog& d) {
         // The angle is picked from a list, not typed, so the change is made by moving one entry
         // down.
         ChooseNextInList(d, IDC_ROTATE_ANGLE);
         InNextModal({"OK"});
         ClickOn(d, IDC_ROTATE_OPTICAL_MATRIX);
       },
       {}},
      {"shift", [this] { return std::make_unique<TShiftDlg>(&opener_, Named<BLOCK_Shift>("Shift")); },
       [](TDialog& d) {
         TypeInto(d, IDC_SHIFT_X, "2.5");
         // Finds the name cell by the text "Shift", so this works again in the next round only if
         // Cancel has undone "Axis shift".
         InNextModal({"OK"}, "Shift", "Axis shift");
         ClickOn(d, IDC_SHIFT_GENERAL);
       },
       {}},
      {"delay", [this] { return std::make_unique<TDelayDlg>(&opener_, Named<BLOCK_Delay>("Delay")); },
       [](TDialog& d) {
         ClickOn(d, IDC_DELAY_USE0);
         TypeInto(d, IDC_DELAY_LIMIT0, "40");
       },
       {}},
      {"RF separator",
       [this] { return std::make_unique<TKickerDlg>(&opener_, Named<BLOCK_Kicker>("RF separator")); },
       [](TDialog& d) {
         TypeInto(d, IDC_RFS_GAP, "60");
         TypeInto(d, IDC_RFS_LA + 1, "2.5");
         TypeInto(d, IDC_RFS_PHASE, "45");
         TypeInto(d, IDC_DOB_ZMQ, "1");
         // With an empty list of retuned blocks, no other block is required to change. If one does
         // change, the comparison of the whole document after closing still covers it.
         ClickOn(d, IDC_DOB_PREVIOUS);
       },
       {}},
      {"buncher", [this] { return std::make_unique<TBuncherDlg>(&opener_, Named<BLOCK_Buncher>("Buncher")); },
       [](TDialog& d) {
         TypeInto(d, IDC_BUN_LA, "0.7");
         TypeInto(d, IDC_BUN_PHASE, "30");
         ClickOn(d, IDC_DOB_PREVIOUS);
       },
       {}},
      {"solenoid", [this] { return std::make_unique<TSolDlg>(&opener_, Named<BLOCK_Sol>("Solenoid")); },
       [](TDialog& d) {
         TypeInto(d, IDC_SOL_COIL, "0.7");
         ClickOn(d, IDC_SOL_MINUS);
         ClickOn(d, IDC_DOB_PREVIOUS);
       },
       {}},
      {"electrostatic dipole",
       [this] { return std::make_unique<TElecDipoleDlg>(&opener_, Named<BLOCK_ED>("Deflector")); },
       [](TDialog& d) {
         TypeInto(d, IDC_ED_GAP, "0.2");
         TypeInto(d, IDC_ED_RADIUS, "2.5");
         ClickOn(d, IDC_ED_VERTICAL);
         ClickOn(d, IDC_DOB_PREVIOUS);
         // Follows the button before it, so the two blocks listed below are retuned to the setting
         // this block ends with.
         ClickOn(d, IDC_DOB_OTHER_BLOCKS);
       },
       {"Dipole 1", "Wien"}},
      {"gas-filled separator",
       [this] { return std::make_unique<TGNSDlg>(&opener_, Named<BLOCK_GFS>("Gas-filled")); },
       [](TDialog& d) {
         ClickOn(d, IDC_GNS_GAS_YES);
         InNextModal({"OK"});  // the gas, accepted as it is
         ClickOn(d, IDC_GNS_CHOOSE_GAS);
         TypeInto(d, IDC_GNS_PRESSURE, "2.5");
         TypeInto(d, IDC_DOB_CELL0, "1.8");
       },
       {}},
      {"compensating dipole",
       [this] { return std::make_unique<TD6Dlg>(&opener_, Named<BLOCK_D6>("Compensating")); },
       [](TDialog& d) {
         TypeInto(d, IDC_D6_L1, "0.5");
         TypeInto(d, IDC_D6_INCLINATION, "7");
         ClickOn(d, IDC_D6_RECTANGULAR);
       },
       {}},
      {"fit constraint", [this] { return std::make_unique<TFitDlg>(&opener_, Named<BLOCK_Fit>("Fit")); },
       [](TDialog& d) {
         TypeInto(d, IDC_FIT_VALUE, "1.5");
         TypeInto(d, IDC_FIT_NAME, "waist");
       },
       {}},
  };
}

// The commands by which the main window drops every result: the set-up changed, the setting
// fragment reset, the rates cleared, everything refreshed.
bool DropsResults(int command) {
  // This id is written out here, while the other three are named constants from the headers. If
  // the program's number changes, this one must change with it, or the command would pass
  // unnoticed.
  constexpr int kCmResetFragment = 18877;
  // Other commands are let through on purpose: a mere change of view, such as kCmSetupViewChanged,
  // doesn't drop results and may be sent even when nothing was changed.
  return command == kCmSetupChanged || command == kCmResetFragment || command == kCmClearAllRates ||
         command == kCmRefreshAll;
}

// Runs 21 editors with 3 closings each, 63 rounds on one and the same line. The line is not
// reloaded in between, so every round starts from what the previous Cancel left.
TEST_F(BlockEditorsCancelTest, CancelEscAndTheCloseBoxLeaveTheDocumentAndTheResultsAsTheyWere) {
  for (const EditorCase& c : Cases()) {
    for (const Closing& closing : kClosings) {
      // Taken anew in each round, so a change that one editor leaves behind is reported for that
      // editor and not again for all the following ones.
      const std::string before = DocumentText();
      std::vector<std::string> retunedBefore;
      for (const char* name : c.retuned) retunedBefore.push_back(BlockText(Named<BLOCK>(name)));
      DocumentModified = false;
      opener_.commands.clear();
      // Created before the editor, so it also hears commands sent while the editor is being built,
      // and it is destroyed after the editor because locals go in reverse order.
      const CommandRecorder mainWindow;
      std::unique_ptr<TDialog> editor = c.open();
      const int result = RunModal(*editor, [&] {
        c.edit(*editor);
        // Guards against an empty test: if the edits had no effect, the comparison after closing
        // would succeed without Cancel having restored anything. It also shows that edits reach
        // the line while the editor is still open.
        EXPECT_NE(DocumentText(), before) << c.name << ": the edits change the line";
        // The same guard for each neighbour. The document could differ through the edited block
        // alone, so the retuned blocks are compared one by one.
        for (std::size_t i = 0; i < c.retuned.size(); ++i)
          EXPECT_NE(BlockText(Named<BLOCK>(c.retuned[i])), retunedBefore[i]) << c.name << " retunes " << c.retuned[i];
        closing.close(*editor);
      });
      EXPECT_EQ(result, win::IDCANCEL) << c.name << ", " << closing.name;
      // Compares the lists of changed lines and not two whole texts, so a failure prints just the
      // lines that were not restored.
      EXPECT_EQ(ChangedLines(before, DocumentText()), std::vector<std::string>{}) << c.name << ", " << closing.name;
      // Posted commands wait in a queue. They must be delivered before the flag and the recorded
      // ids are examined, or a late command would be missed.
      FlushPostedMessages();
      EXPECT_FALSE(DocumentModified) << c.name << ", " << closing.name;
      // An editor can tell the main window or its opener, so both lists are checked; a command
      // seen by just one of them is enough to fail.
      for (const std::vector<int>& told : {mainWindow.Ids(), opener_.commands})
        EXPECT_TRUE(std::none_of(told.begin(), told.end(), DropsResults))
            << c.name << ", " << closing.name << ": " << testing::PrintToString(told);
    }
  }
}

// No cell is touched here, so what OK writes back must equal what was read. An editor that stored
// the rounded text of a cell in place of the block's exact value would show up as a changed line.
TEST_F(BlockEditorsCancelTest, OkWithoutAChangeLeavesTheDocumentAndTheResultsAsTheyWere) {
  for (const EditorCase& c : Cases()) {
    const std::string before = DocumentText();
    DocumentModified = false;
    opener_.commands.clear();
    const CommandRecorder mainWindow;
    std::unique_ptr<TDialog> editor = c.open();
    const int result = RunModal(*editor, [&] { ClickOn(*editor, win::IDOK); });
    FlushPostedMessages();
    // Shows that OK really closed the editor as accepted; with any other result the unchanged
    // document would say nothing about OK.
    EXPECT_EQ(result, win::IDOK) << c.name;
    EXPECT_EQ(ChangedLines(before, DocumentText()), std::vector<std::string>{}) << c.name;
    EXPECT_FALSE(DocumentModified) << c.name;
    for (const std::vector<int>& told : {mainWindow.Ids(), opener_.commands})
      EXPECT_TRUE(std::none_of(told.begin(), told.end(), DropsResults)) << c.name << ": " << testing::PrintToString(told);
  }
}

}  // namespace
