// The spectrometer design on small lines: insertion, moves, deletion, the refusals on the
// target and stripper rows, the panel of the selected block, the notifications and the names
// given twice.

#include <QApplication>
#include <QPalette>
#include <QTest>
#include <QTreeView>

#include "dialogs/blocks/MainWindowCommandIds.h"
#include "dialogs/blocks/line/SpectrometerDlg.h"
#include "separator/BlockDrift.h"
#include "separator/editing/LineColumns.h"
#include "tests/dialogs/blocks/line/LineDialogFixture.h"
#include "tests/support/WindowClicks.h"

namespace {

// The refusals are compared with this text as a whole, line breaks included, so a change of
// wording in the dialog must be made here too.
constexpr const char* kRefusal =
    "You can not delete or move\nthe Target or Stripper blocks,\nand insert a new block before\nthem too !";

// Unlike the fast optics list, this one shows the whole line: row 0 is the target, row 1 the
// stripper, and the first block a test adds is row 2. The dialog works on the line itself, so
// tests read the blocks and LineNames() while it is still open, and Cancel brings nothing back.
// Insertions and deletions are told to the main window at once; moves and edits of a block are
// told at the closing.
class SpectrometerDlgTest : public LineDialogTest {
 protected:
  static void Select(TSpectrometerDlg& d, int row) {
    d.List().SetSel(row, true);
    SendCommand(&d, CM_SELECTION_CHANGED);
  }
  // Labels and edit cells are read alike: the id is tried as a static first and then as an edit.
  // It must be one of the two, as the second look-up is used without a check.
  static std::string Text(const TSpectrometerDlg& d, int id) {
    if (auto* s = d.ControlById<TStatic>(id)) return s->GetText();
    return d.ControlById<TEdit>(id)->GetText();
  }
  // Gives a useful answer only after the dialog has been shown, as children of a hidden window are
  // not visible.
  static bool Visible(const TSpectrometerDlg& d, int id) { return d.GetControl(id)->IsWindowVisible(); }
  // The insert buttons have consecutive ids in the order of the block types, so the type is the
  // offset from the first one. The command goes straight to the dialog and so does not depend on
  // the button being enabled.
  static void Insert(TSpectrometerDlg& d, int type) { d.EvCommand(IDC_DESIGN_INSERT_FIRST + type); }
};

// With nothing behind the stripper the dialog opens on row 0, where an insertion would be refused;
// hence the step to row 1 and the choice of "after". The new block lands in row 2 and takes the
// selection, and the sequence number shown is the row plus one, 3.
TEST_F(SpectrometerDlgTest, ALineOfTargetAndStripperGrowsBehindTheStripper) {
  TSpectrometerDlg d(nullptr);
  ASSERT_TRUE(d.Create());
  EXPECT_TRUE(LineEditorOpen);
  EXPECT_EQ(d.SelectedRow(), 0);
  EXPECT_EQ(Text(d, IDC_DESIGN_COUNT), "2");
  EXPECT_FALSE(d.GetControl(IDC_DESIGN_INSERT_FIRST)->IsWindowEnabled());      // target
  EXPECT_FALSE(d.GetControl(IDC_DESIGN_INSERT_FIRST + 1)->IsWindowEnabled());  // stripper
  Select(d, 1);
  Click(d.GetControl(IDC_DESIGN_AFTER));
  Insert(d, kBlockDipole);
  EXPECT_EQ(LineNames(), (std::vector<std::string>{"Target", "Stripper", "Dipole 1"}));
  EXPECT_EQ(d.SelectedRow(), 2);
  // The list's own highlight is checked beside SelectedRow(), since the two are separate and must
  // agree after rows are added.
  EXPECT_EQ(d.List().GetNextItem(-1), 2);
  EXPECT_EQ(Text(d, IDC_DESIGN_TYPE), "Dispersive (M-dipole)");
  EXPECT_EQ(Text(d, IDC_DESIGN_COUNT), "3");
  EXPECT_EQ(Text(d, IDC_DESIGN_SEQUENCE), "3");
  EXPECT_EQ(Commands(), std::vector<int>{kCmRefreshAll});  // at once
  // Cancel keeps the block and tells the main window once more.
  d.CmCancel();
  EXPECT_EQ(LineNames().size(), 3u);
  EXPECT_EQ(Commands(), (std::vector<int>{kCmRefreshAll, kCmRefreshAll}));
  EXPECT_FALSE(LineEditorOpen);
  // Cancel leaves the list's scroll position alone; OK after a change sets this flag.
  EXPECT_FALSE(SetupListScrollReset);
}

// Two dialogs run one after the other on the same line. The first is closed unchanged and must
// tell nothing, so the single refresh at the end comes from the rename in the second.
TEST_F(SpectrometerDlgTest, OpensOnTheFirstBlockBehindTheStripperAndOkTellsAChange) {
  Add(kBlockDipole, "D1");
  Add(kBlockDrift, "Q1");
  TSpectrometerDlg d(nullptr);
  ASSERT_TRUE(d.Create());
  EXPECT_EQ(d.SelectedRow(), 2);
  EXPECT_EQ(Text(d, IDC_DESIGN_NAME), "D1");
  d.CmOk();
  EXPECT_TRUE(Commands().empty());  // nothing changed
  TSpectrometerDlg changed(nullptr);
  ASSERT_TRUE(changed.Create());
  Type(changed.ControlById<TEdit>(IDC_DESIGN_NAME), "Bender");
  changed.CmOk();
  EXPECT_EQ(LineStripper()->GetNext()->GetName(), "Bender");
  EXPECT_EQ(Commands(), std::vector<int>{kCmRefreshAll});
  EXPECT_TRUE(SetupListScrollReset);
}

TEST_F(SpectrometerDlgTest, TheTargetAndStripperRowsRefuseMovesDeletionAndInsertionsBefore) {
  Add(kBlockDipole, "D1");
  Add(kBlockDipole, "D2");
  const std::vector<std::string> line = LineNames();
  // Each case would put a block before or between the target and the stripper, or move or delete
  // one of them. Up on row 2 counts, as it would swap D1 with the stripper; so does inserting
  // after row 0, which is the place before the stripper.
  const struct {
    const char* name;
    int row;
    std::function<void(TSpectrometerDlg&)> act;
  } cases[] = {
      {"up on row 2", 2, [](TSpectrometerDlg& d) { d.EvCommand(IDC_DESIGN_UP); }},
      {"down on row 1", 1, [](TSpectrometerDlg& d) { d.EvCommand(IDC_DESIGN_DOWN); }},
      {"delete row 0", 0, [](TSpectrometerDlg& d) { d.EvCommand(IDC_DESIGN_DELETE); }},
      {"delete row 1", 1, [](TSpectrometerDlg& d) { d.EvCommand(IDC_DESIGN_DELETE); }},
      {"insert before row 1", 1, [](TSpectrometerDlg& d) { Insert(d, kBlockDrift); }},
      {"insert after row 0", 0,
       [](TSpectrometerDlg& d) {
         Click(d.GetControl(IDC_DESIGN_AFTER));
         Insert(d, kBlockDrift);
       }},
  };
  for (const auto& c : cases) {
    messages_.Clear();
    // A new dialog for each case starts unmodified, so IsModified() speaks for this one act.
    TSpectrometerDlg d(nullptr);
    ASSERT_TRUE(d.Create());
    Select(d, c.row);
    c.act(d);
    EXPECT_EQ(LineNames(), line) << c.name;
    // Asserted, not just expected: the next lines read the first message and need it to exist.
    ASSERT_EQ(messages_.Messages().size(), 1u) << c.name;
    EXPECT_EQ(messages_.Messages()[0].text, kRefusal);
    EXPECT_EQ(messages_.Messages()[0].caption, "O-oops!");
    EXPECT_FALSE(d.IsModified()) << c.name;
  }
  // Down on the last row does nothing, silently.
  messages_.Clear();
  TSpectrometerDlg d(nullptr);
  ASSERT_TRUE(d.Create());
  // Four rows, so row 3 is the last and has no place below it. D2 may be moved in itself, hence no
  // refusal box.
  Select(d, 3);
  d.EvCommand(IDC_DESIGN_DOWN);
  EXPECT_EQ(LineNames(), line);
  EXPECT_TRUE(messages_.Messages().empty());
}

// The dialog opens on D1 in row 2. Down swaps it with Q1 and the selection goes along to row 3,
// which is why Up can follow without selecting again and moves D1 back. The line ends as it began,
// and Cancel still tells the main window: it is the act of moving that counts, not a comparison of
// the order.
TEST_F(SpectrometerDlgTest, MovesTakeTheSelectionAlong) {
  Add(kBlockDipole, "D1");
  Add(kBlockDrift, "Q1");
  Add(kBlockDipole, "D2");
  TSpectrometerDlg d(nullptr);
  ASSERT_TRUE(d.Create());
  d.EvCommand(IDC_DESIGN_DOWN);
  EXPECT_EQ(LineNames(), (std::vector<std::string>{"Target", "Stripper", "Q1", "D1", "D2"}));
  EXPECT_EQ(d.SelectedRow(), 3);
  EXPECT_EQ(Text(d, IDC_DESIGN_NAME), "D1");
  d.EvCommand(IDC_DESIGN_UP);
  EXPECT_EQ(LineNames(), (std::vector<std::string>{"Target", "Stripper", "D1", "Q1", "D2"}));
  EXPECT_TRUE(Commands().empty());  // told on closing only
  d.CmCancel();
  EXPECT_EQ(Commands(), std::vector<int>{kCmRefreshAll});
}

TEST_F(SpectrometerDlgTest, DeletionAsksThenSelectsThePreviousRow) {
  Add(kBlockDipole, "D1");
  Add(kBlockDrift, "Q1");
  TSpectrometerDlg d(nullptr);
  ASSERT_TRUE(d.Create());
  Select(d, 3);
  // The answer is set before the command, because the message box takes it while the command is
  // running.
  messages_.Answer(win::IDNO);
  d.EvCommand(IDC_DESIGN_DELETE);
  EXPECT_EQ(LineNames().size(), 4u);
  ASSERT_EQ(messages_.Messages().size(), 1u);
  EXPECT_EQ(messages_.Messages()[0].text, "Do You really want to delete\nthe selected block?");
  EXPECT_EQ(messages_.Messages()[0].caption, "ORSO - Attention");
  messages_.Answer(win::IDYES);
  d.EvCommand(IDC_DESIGN_DELETE);
  EXPECT_EQ(LineNames(), (std::vector<std::string>{"Target", "Stripper", "D1"}));
  EXPECT_EQ(d.SelectedRow(), 2);
  EXPECT_EQ(d.List().GetNextItem(-1), 2);
  EXPECT_EQ(d.List().GetItemCount(), 3);
  EXPECT_EQ(Text(d, IDC_DESIGN_COUNT), "3");
  EXPECT_EQ(Text(d, IDC_DESIGN_NAME), "D1");
  // One refresh in all: the deletion answered with No told nothing, the one answered with Yes told
  // at once.
  EXPECT_EQ(Commands(), std::vector<int>{kCmRefreshAll});
}

TEST_F(SpectrometerDlgTest, InsertionNoticesDoNotStopTheInsertion) {
  const struct {
    int type;
    const char* notice;
  } cases[] = {
      {kBlockGasFilled, "Gas-filled separator is still under construction.\n\rSorry for this inconvenience."},
      {kBlockSolenoid, "Memo: The Solenoid block && RF-buncher are effective in the Monte Carlo transmission mode"},
      {kBlockBuncher, "Memo: The Solenoid block && RF-buncher are effective in the Monte Carlo transmission mode"},
  };
  // The line is not reset between the passes, so it grows by one block each time. Every insertion
  // goes directly behind the stripper, so the new block is again in row 2.
  for (const auto& c : cases) {
    messages_.Clear();
    TSpectrometerDlg d(nullptr);
    ASSERT_TRUE(d.Create());
    Select(d, 1);
    // Inserting before row 1 would bring up the refusal in place of the notice.
    Click(d.GetControl(IDC_DESIGN_AFTER));
    Insert(d, c.type);
    ASSERT_EQ(messages_.Messages().size(), 1u) << c.type;
    EXPECT_EQ(messages_.Messages()[0].text, c.notice);
    EXPECT_EQ(messages_.Messages()[0].caption, "ORSO++ attention!!");
    ASSERT_NE(d.SelectedBlock(), nullptr);
    EXPECT_EQ(d.SelectedBlock()->GetType(), c.type);
  }
}

// The rows are target, stripper, W, M, FC, D1 and the disabled drift, 0 to 6. The first five have
// no charge state and no length to edit; their cells hold a single space, not an empty text.
TEST_F(SpectrometerDlgTest, PanelOfBlocksWithAndWithoutOptics) {
  Add(kBlockWedge, "W");
  Add(kBlockMaterial, "M");
  Add(kBlockFaradayCup, "FC");
  BLOCK_Optic* dipole = AddOptic(kBlockDipole, "D1");
  dipole->SetZmQ(3);
  Add(kBlockDrift, "off")->SetAvailable(false);
  TSpectrometerDlg d(nullptr);
  ASSERT_TRUE(d.Create());
  d.Dialog()->show();
  for (int row = 0; row < 5; ++row) {
    Select(d, row);
    EXPECT_FALSE(Visible(d, IDC_DESIGN_ZMQ)) << row;
    EXPECT_FALSE(Visible(d, IDC_DESIGN_ZMQ_LABEL)) << row;
    EXPECT_EQ(d.List().GetItemText(row, 2), " ") << row;
    EXPECT_EQ(d.List().GetItemText(row, 3), " ") << row;
    EXPECT_TRUE(d.ControlById<TEdit>(IDC_DESIGN_LENGTH)->IsReadOnly()) << row;
  }
  // The enable box of the target and the stripper cannot be used.
  Select(d, 0);
  EXPECT_FALSE(d.GetControl(IDC_DESIGN_ENABLE)->IsWindowEnabled());
  Select(d, 2);
  EXPECT_TRUE(d.GetControl(IDC_DESIGN_ENABLE)->IsWindowEnabled());
  // A dipole shows its Z - Q, read-only while the charge states are off.
  Select(d, 5);
  EXPECT_TRUE(Visible(d, IDC_DESIGN_ZMQ));
  EXPECT_EQ(Text(d, IDC_DESIGN_ZMQ), "3");
  EXPECT_TRUE(d.ControlById<TEdit>(IDC_DESIGN_ZMQ)->IsReadOnly());
  EXPECT_EQ(d.List().GetItemText(5, 2), "3");
  MechanismOptions.chargeStateOption = 1;
  // The panel takes up the option when a row is selected, so the same row is selected again to
  // make the cell editable.
  Select(d, 5);
  EXPECT_FALSE(d.ControlById<TEdit>(IDC_DESIGN_ZMQ)->IsReadOnly());
  Type(d.ControlById<TEdit>(IDC_DESIGN_ZMQ), "5");
  EXPECT_EQ(dipole->GetZmQ(), 5);
  EXPECT_EQ(d.List().GetItemText(5, 2), "5");
  // A disabled drift is listed as slits of no length.
  EXPECT_EQ(d.List().GetItemText(6, 0), "_slits_");
  EXPECT_EQ(d.List().GetItemText(6, 3), "0");
  EXPECT_EQ(d.List().GetItemText(6, 4), "NO");
  Select(d, 6);
  EXPECT_EQ(Text(d, IDC_DESIGN_LENGTH), "0");
}

// Both drifts count towards the total: 2 + 1 = 3, then 2.5 + 1 = 3.5 after the typing. Disabling
// the first leaves 1, so a disabled block adds nothing. The length behind the selected block is
// 2.5, as the target and stripper in front of it add none.
TEST_F(SpectrometerDlgTest, LengthAndEnableChangeTheLineAtOnce) {
  Add(kBlockDrift, "drift")->SetLength(2, true);
  Add(kBlockDrift, "Q1")->SetLength(1, true);
  TSpectrometerDlg d(nullptr);
  ASSERT_TRUE(d.Create());
  EXPECT_EQ(Text(d, IDC_DESIGN_TOTAL_LENGTH), "3");
  EXPECT_FALSE(d.ControlById<TEdit>(IDC_DESIGN_LENGTH)->IsReadOnly());  // a standard drift
  Type(d.ControlById<TEdit>(IDC_DESIGN_LENGTH), "2.5");
  EXPECT_DOUBLE_EQ(d.SelectedBlock()->GetLength(false), 2.5);
  EXPECT_EQ(Text(d, IDC_DESIGN_TOTAL_LENGTH), "3.5");
  EXPECT_EQ(Text(d, IDC_DESIGN_LENGTH_AFTER), "2.5");
  EXPECT_EQ(d.List().GetItemText(2, 3), "2.5");
  Click(d.GetControl(IDC_DESIGN_ENABLE));
  EXPECT_FALSE(d.SelectedBlock()->IsAvailable());
  EXPECT_EQ(d.List().GetItemText(2, 4), "NO");
  EXPECT_EQ(Text(d, IDC_DESIGN_TOTAL_LENGTH), "1");
  EXPECT_TRUE(d.IsModified());
}

TEST_F(SpectrometerDlgTest, LetCallAutomaticallyGivesTheAutomaticNameBack) {
  Add(kBlockDipole, "Bender");
  TSpectrometerDlg d(nullptr);
  ASSERT_TRUE(d.Create());
  auto* automatic = d.ControlById<TCheckBox>(IDC_DESIGN_AUTOMATIC_NAME);
  auto* name = d.ControlById<TEdit>(IDC_DESIGN_NAME);
  EXPECT_EQ(automatic->GetCheck(), BF_UNCHECKED);
  EXPECT_FALSE(name->IsReadOnly());
  Click(automatic);
  EXPECT_EQ(d.SelectedBlock()->GetName(), "Dipole 1");
  EXPECT_FALSE(d.SelectedBlock()->HasUserName());
  EXPECT_EQ(name->GetText(), "Dipole 1");
  EXPECT_TRUE(name->IsReadOnly());
  EXPECT_EQ(d.List().GetItemText(2, 1), "Dipole 1");
  // The second click unchecks the box; the name cell is read-only until then, so the typing has to
  // come after it.
  Click(automatic);
  Type(name, "D-one");
  EXPECT_EQ(d.SelectedBlock()->GetName(), "D-one");
  EXPECT_TRUE(d.SelectedBlock()->HasUserName());
}

// Through the window, with a person's pauses: while the block takes its automatic name the name
// field takes no typing and shows the dialog's ground, not a field's white; unchecked, it is a
// white field again and takes the keys.
TEST_F(SpectrometerDlgTest, TheAutomaticNameFieldLooksReadOnlyAndTakesNoKeys) {
  Add(kBlockDipole, "Bender");
  TSpectrometerDlg d(nullptr);
  ASSERT_TRUE(d.Create());
  d.GetWidget()->show();
  // Clicks and keys go through the real window here, so it has to be on screen before the first of
  // them.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(d.GetWidget()));
  QWidget& automatic = *d.ControlById<TCheckBox>(IDC_DESIGN_AUTOMATIC_NAME)->GetWidget();
  QWidget& name = *d.ControlById<TEdit>(IDC_DESIGN_NAME)->GetWidget();
  // A function and not a stored colour, as the field's palette changes with the check box and has
  // to be read anew in each step.
  const auto ground = [&] { return name.palette().color(QPalette::Base); };
  const QColor dialogGround = d.GetWidget()->palette().color(QPalette::Window);
  PersonsMouse mouse;
  struct Step {
    const char* name;
    const char* shown;  // the name field's text after the typing
    bool dialogGround;
  };
  // The steps build on each other. The first click checks the box and the "x" is dropped: "Dipole
  // 1". The second click unchecks it, the automatic name stays as the start of the user's own, and
  // the "x" is added: "Dipole 1x".
  const Step steps[] = {{"automatic name", "Dipole 1", true}, {"own name", "Dipole 1x", false}};
  for (const Step& step : steps) {
    mouse.Click(automatic, {8, automatic.height() / 2}, 1000);  // on its box
    mouse.Click(name, name.rect().center(), 1000);
    // The click in the middle may leave the cursor inside the text; End makes the "x" go behind
    // the last letter.
    KeyThroughWindow(name, Qt::Key_End);
    TypeThroughWindow(name, "x");
    EXPECT_EQ(d.ControlById<TEdit>(IDC_DESIGN_NAME)->GetText(), step.shown) << step.name;
    // The colour of the dialog is compared with the field's, and the result with the step's flag
    // of the same name, so the check covers both directions: equal when read-only, different when
    // editable.
    EXPECT_EQ(ground() == dialogGround, step.dialogGround) << step.name;
  }
  EXPECT_EQ(d.SelectedBlock()->GetName(), "Dipole 1x");
}

TEST_F(SpectrometerDlgTest, EditOpensTheBlocksDialogThroughTheOpener) {
  Add(kBlockDipole, "D1");
  Add(kBlockDrift, "Q1");
  int opened = 0;
  bool changes = false;  // the editor's OK lengthens the block, or changes nothing
  // The handler holds both variables by reference, so setting changes later alters what the next
  // opening does. IDOK is returned both times; the dialog counts itself as modified only when the
  // block really became 0.5 longer.
  RegisterBlockDialog(kBlockDipole, [&](const BlockDialogRequest& r) {
    ++opened;
    EXPECT_EQ(r.block->GetName(), "D1");
    if (changes) r.block->SetLength(r.block->GetLength(true) + 0.5, true);
    return win::IDOK;
  });
  TSpectrometerDlg d(nullptr);
  ASSERT_TRUE(d.Create());
  d.EvCommand(IDC_DESIGN_EDIT);
  EXPECT_EQ(opened, 1);
  EXPECT_FALSE(d.IsModified()) << "OK without a change keeps the results";
  changes = true;
  d.EvCommand(IDC_DESIGN_EDIT);
  EXPECT_EQ(opened, 2);
  EXPECT_TRUE(d.IsModified());
  // The target and the stripper are edited by the main window.
  Select(d, 0);
  d.EvCommand(IDC_DESIGN_EDIT);
  Select(d, 1);
  d.EvCommand(IDC_DESIGN_EDIT);
  // The exact list also shows that the lengthened dipole has not been told yet; that waits for the
  // closing.
  EXPECT_EQ(Commands(), (std::vector<int>{kCmTargetDialog, kCmStripperDialog}));
  // A type whose dialog is not registered (no application) says so.
  Select(d, 3);
  d.EvCommand(IDC_DESIGN_EDIT);
  ASSERT_EQ(messages_.Messages().size(), 1u);
  EXPECT_NE(messages_.Messages()[0].text.find("opens only in the application"), std::string::npos);
}

TEST_F(SpectrometerDlgTest, ADoubleClickEditsAndAClickSelects) {
  Add(kBlockDipole, "D1");
  Add(kBlockDrift, "Q1");
  int opened = 0;
  RegisterBlockDialog(kBlockDrift, [&](const BlockDialogRequest&) {
    ++opened;
    return win::IDCANCEL;
  });
  TSpectrometerDlg d(nullptr);
  ASSERT_TRUE(d.Create());
  d.Dialog()->show();
  QTreeView* view = d.List().View();
  // The place of the row is asked from the view once it is shown and laid out. The clicks go to
  // the viewport, which is the widget that receives the mouse in an item view.
  const QPoint row3 = view->visualRect(view->model()->index(3, 0)).center();
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, row3);
  EXPECT_EQ(d.SelectedRow(), 2);  // the selection is taken when the posted command arrives
  FlushPostedMessages();
  EXPECT_EQ(d.SelectedRow(), 3);
  EXPECT_EQ(Text(d, IDC_DESIGN_NAME), "Q1");
  QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, row3);
  EXPECT_EQ(opened, 1);
  // The editor returned IDCANCEL, so the opening leaves no change behind.
  EXPECT_FALSE(d.IsModified());
}

// A name the user gives to a block that another block carries: at the closing, by OK, Esc or the
// close box (neither undoes the line), the block renamed takes a name of its own and the user is
// told, so that a block that calculates for the other one finds it again in the saved document.
struct DesignClosing {
  const char* name;
  void (*close)(TSpectrometerDlg& d);
};

// Each entry takes the way a user would, through the button, the key or the window itself, and not
// by calling CmOk or CmCancel, so the wiring of the window to the dialog is tested with it.
const DesignClosing kDesignClosings[] = {
    {"Ok", [](TSpectrometerDlg& d) { ClickThroughWindow(*d.GetControl(win::IDOK)->GetWidget()); }},
    {"Esc", [](TSpectrometerDlg& d) { KeyThroughWindow(*d.Dialog(), Qt::Key_Escape); }},
    {"CloseBox", [](TSpectrometerDlg& d) { d.Dialog()->close(); }},
};

TEST_F(SpectrometerDlgTest, ANameAnotherBlockCarriesIsToldApartAtTheClosing) {
  for (const DesignClosing& closing : kDesignClosings) {
    // Each pass needs the state SetUp gives, since the pass before left its renamed blocks in the
    // line.
    ResetLineDialogState();
    CreateLineHead();
    RegisterLineDialogs();
    messages_.Clear();
    Add(kBlockDipole, "D1");
    Add(kBlockDrift, "Q1");
    Add(kBlockDipole, "D2");
    TSpectrometerDlg d(nullptr);
    ASSERT_TRUE(d.Create());
    d.Dialog()->show();
    Type(d.ControlById<TEdit>(IDC_DESIGN_NAME), "D2");  // the first block behind the stripper
    EXPECT_TRUE(messages_.Messages().empty()) << "told at the closing, not while typing";
    closing.close(d);
    EXPECT_FALSE(LineEditorOpen) << closing.name;
    // D1 was renamed to "D2" and stands before the real D2 in the beam. It still gets the suffix,
    // so it is the block just renamed that gives way, not the later one in the line.
    EXPECT_EQ(LineNames(), (std::vector<std::string>{"Target", "Stripper", "D2 (2)", "Q1", "D2"})) << closing.name;
    ASSERT_EQ(messages_.Messages().size(), 1u) << closing.name;
    EXPECT_EQ(messages_.Messages()[0].caption, "Block names");
    EXPECT_NE(messages_.Messages()[0].text.find("\"D2\" -> \"D2 (2)\""), std::string::npos)
        << messages_.Messages()[0].text;
    EXPECT_EQ(Commands().back(), kCmRefreshAll) << closing.name;
  }
}

TEST_F(SpectrometerDlgTest, ColumnsScaleToTheListsWidth) {
  TSpectrometerDlg d(nullptr);
  ASSERT_TRUE(d.Create());
  const int width = d.List().GetClientWidth();
  // Guards the checks below: with a list not yet laid out, widths near 0 would match the formula
  // without proving anything.
  ASSERT_GT(width, 300);
  const int bases[] = {90, 100, 40, 60, 50};
  // The bases add up to 340 and 17 more are left spare, so a list 714 wide doubles them: 90 * 714
  // / 357 = 180. The integer division rounds down, which keeps the columns together within the
  // list.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(d.List().GetColumnWidth(i), bases[i] * width / (17 + 340)) << i;
  EXPECT_EQ(d.List().GetColumnText(4), "Enable");
  EXPECT_EQ(d.List().GetColumnFormat(2), TListWindColumn::Center);
}

}  // namespace
