// What the editor dialogs need of the dialog layer: commands sent and posted (to a dialog and
// to the main window's entry), control tables with grid cells and group boxes, sorted combo
// boxes, glyph buttons, colours, right clicks and modal dialogs inside modal dialogs.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "platform/owl/CommandRecorder.h"
#include "platform/owl/ControlTable.h"
#include "platform/owl/Dialog.h"
#include "platform/owl/Module.h"
#include "platform/owl/Pictures.h"
#include "platform/owl/PostedMessages.h"
#include "tests/support/WindowClicks.h"

namespace {

// Numbers for the controls in `kRows`, which also serve as command numbers. `IDC_RUN_INNER` has no
// row there: it is a pure command, reached only through `EvCommand`.
enum {
  IDC_GROUP_STATE = 300,
  IDC_SOLID = 301,
  IDC_GAS = 302,
  IDC_GROUP_UNIT = 310,
  IDC_MICRON = 311,
  IDC_MG = 312,
  IDC_VALUE = 320,
  IDC_LIST = 330,
  IDC_RUN_INNER = 340,
  IDC_CUT = 350,
  IDC_MANUAL = 360,
};

// A cell names its group box first (0 for the dialog itself), then row and column, then optionally
// the rows and columns it spans: `{0, 1, 0, 1, 2}` puts the list in the dialog's second row,
// across both columns. The edit stands between the two unit radios, so their exclusivity is tested
// with another control in between. OK and Cancel have an empty cell.
constexpr TControlRow kRows[] = {
    {IDC_GROUP_STATE, TControlKind::kGroupBox, "State", {0, 0, 0}},
    {IDC_SOLID, TControlKind::kRadioButton, "Solid", {IDC_GROUP_STATE, 0, 0}},
    {IDC_GAS, TControlKind::kRadioButton, "Gas", {IDC_GROUP_STATE, 0, 1}},
    {IDC_GROUP_UNIT, TControlKind::kGroupBox, "Unit", {0, 0, 1}},
    {IDC_MICRON, TControlKind::kRadioButton, "micron", {IDC_GROUP_UNIT, 0, 0}},
    {IDC_VALUE, TControlKind::kEdit, "", {IDC_GROUP_UNIT, 0, 1}, "0-9.", 8},
    {IDC_MG, TControlKind::kRadioButton, "mg/cm2", {IDC_GROUP_UNIT, 1, 0}},
    {IDC_LIST, TControlKind::kSortedComboBox, "", {0, 1, 0, 1, 2}},
    {IDC_CUT, TControlKind::kGlyphButton, "&Cut", {0, 2, 0}, nullptr, 0, kPictureSlits,
     kPictureSlitsDisabled},
    {IDC_MANUAL, TControlKind::kGlyphButton, "", {0, 2, 1}, nullptr, 0, kPictureHelp, 0, "Opens the manual"},
    {win::IDOK, TControlKind::kGlyphButton, "OK", {}, nullptr, 0, kPictureOk},
    {win::IDCANCEL, TControlKind::kGlyphButton, "Cancel", {}, nullptr, 0, kPictureCancel},
};

// The dialog shared by the tests here. It is filled from `kRows` and notes in public fields what
// reaches it, so a test can send it something and then read the fields.
class TableDlg : public TDialog {
 public:
  explicit TableDlg(TWindow* parent = nullptr) : TDialog(parent, "Table") {
    CreateControls(this, kRows);
    SetCommandHandler(IDC_SOLID, [this] { clicks.push_back(IDC_SOLID); });
    // Runs a second dialog of the same class from within a handler and returns only once that
    // dialog has ended.
    SetCommandHandler(IDC_RUN_INNER, [this] {
      TableDlg inner(this);
      // Queued before `Execute`, which blocks: the timer fires in the inner dialog's own loop and
      // ends it with OK. Queued after `Execute` it would come too late, as nothing else closes the
      // dialog. The captured reference holds because `inner` lives on this stack frame until
      // `Execute` returns.
      QTimer::singleShot(0, [&inner] { inner.EvCommand(win::IDOK); });
      innerResult = inner.Execute();
    });
  }
  void EvRButtonDown() override { ++rightClicks; }
  // The dialog kind gets a background only, its text colour left unset; statics get both colours.
  // For other kinds the empty optional means this dialog chooses nothing.
  std::optional<TCtlColors> EvCtlColor(TControl* control, TCtlColorKind kind) override {
    if (kind == CTLCOLOR_DLG) return TCtlColors{{}, TColor(213, 255, 255)};
    if (kind == CTLCOLOR_STATIC) return TCtlColors{TColor(255, 0, 0), TColor(255, 255, 200)};
    return std::nullopt;
  }

  std::vector<int> clicks;
  int rightClicks = 0;
  // Stays -1 until an inner dialog has ended, so a handler that never ran can't be taken for one
  // that returned OK.
  int innerResult = -1;
};

TEST(PostedCommands, SentAtOncePostedWhenTheQueueIsFlushed) {
  TableDlg dialog;
  ASSERT_TRUE(dialog.Create());
  SendCommand(&dialog, IDC_SOLID);
  EXPECT_EQ(dialog.clicks.size(), 1u);
  // The count must still be 1 after this call: posting only queues the command, and the handler
  // runs in `FlushPostedMessages`.
  EXPECT_TRUE(PostCommand(&dialog, IDC_SOLID));
  EXPECT_EQ(dialog.clicks.size(), 1u);
  FlushPostedMessages();
  EXPECT_EQ(dialog.clicks.size(), 2u);
}

TEST(PostedCommands, ACommandPostedToAWindowThatIsGoneIsDropped) {
  auto dialog = std::make_unique<TableDlg>();
  TableDlg uncreated;
  ASSERT_TRUE(dialog->Create());
  EXPECT_TRUE(PostCommand(dialog.get(), IDC_SOLID));
  // A dialog without `Create` can't be posted to, and the caller learns it from the result.
  EXPECT_FALSE(PostCommand(&uncreated, IDC_SOLID));
  dialog.reset();
  FlushPostedMessages();  // nothing to deliver to; no crash
}

TEST(PostedCommands, ThePostedCommandRunsInsideTheModalLoop) {
  TableDlg dialog;
  // The posts wait for the timer because the dialog must be created first, which `Execute` does.
  // Nobody flushes here, so the modal loop itself has to deliver both commands, and in order: the
  // click is recorded before Cancel ends the dialog.
  QTimer::singleShot(0, [&] {
    PostCommand(&dialog, IDC_SOLID);
    PostCommand(&dialog, win::IDCANCEL);
  });
  EXPECT_EQ(dialog.Execute(), win::IDCANCEL);
  EXPECT_EQ(dialog.clicks, std::vector<int>{IDC_SOLID});
}

TEST(MainWindowCommands, TheRecorderKeepsOrderAndDelivery) {
  SendMainWindowCommand(1);  // no entry installed: goes nowhere
  {
    // The inner scope ends this recorder before the next one starts. It lists commands as they are
    // given, so the posted 26209 comes first, without a flush, ahead of the sent 26208.
    CommandRecorder recorder;
    PostMainWindowCommand(26209);
    SendMainWindowCommand(26208);
    const std::vector<RecordedCommand> expected = {{26209, CommandDelivery::kPosted},
                                                   {26208, CommandDelivery::kSent}};
    EXPECT_EQ(recorder.Commands(), expected);
  }
  CommandRecorder later;
  SendMainWindowCommand(5);
  EXPECT_EQ(later.Ids(), std::vector<int>{5});
}

TEST(MainWindowCommands, AWindowAsEntryGetsSentAndPostedCommands) {
  TableDlg mainWindow;
  ASSERT_TRUE(mainWindow.Create());
  // The entry is shared by the whole process, so the previous one is kept and put back at the end;
  // otherwise later commands would be directed at a dialog that is gone.
  const MainWindowCommandSink previous = SetMainWindowCommandSink(CommandSinkOf(&mainWindow));
  SendMainWindowCommand(IDC_SOLID);
  PostMainWindowCommand(IDC_SOLID);
  EXPECT_EQ(mainWindow.clicks.size(), 1u);
  FlushPostedMessages();
  EXPECT_EQ(mainWindow.clicks.size(), 2u);
  SetMainWindowCommandSink(previous);
}

TEST(ControlTable, ControlsLieInTheCellsOfTheirGroupBoxes) {
  TableDlg dialog;
  ASSERT_TRUE(dialog.Create());
  auto* edit = dialog.ControlById<TEdit>(IDC_VALUE);
  ASSERT_NE(edit, nullptr);
  EXPECT_NE(edit->GetValidator(), nullptr);
  auto* unitBox = static_cast<QGroupBox*>(dialog.GetControl(IDC_GROUP_UNIT)->GetWidget());
  EXPECT_TRUE(unitBox->isAncestorOf(edit->GetWidget()));
  EXPECT_FALSE(unitBox->isAncestorOf(dialog.GetControl(IDC_SOLID)->GetWidget()));
}

TEST(ControlTable, RadiosOfOneGroupBoxAreExclusiveAndTheProgramMayUncheckAny) {
  TableDlg dialog;
  ASSERT_TRUE(dialog.Create());
  auto* micron = dialog.ControlById<TRadioButton>(IDC_MICRON);
  auto* mg = dialog.ControlById<TRadioButton>(IDC_MG);
  auto* solid = dialog.ControlById<TRadioButton>(IDC_SOLID);
  micron->Button()->click();
  solid->Button()->click();
  EXPECT_EQ(micron->GetCheck(), BF_CHECKED);  // another group: untouched
  mg->Button()->click();
  EXPECT_EQ(micron->GetCheck(), BF_UNCHECKED);
  // Qt ignores `setChecked(false)` on the checked button of an exclusive group, so a plain
  // pass-through to such a button would leave it checked. Afterwards neither unit is chosen.
  mg->SetCheck(BF_UNCHECKED);
  EXPECT_EQ(mg->GetCheck(), BF_UNCHECKED);
}

TEST(ControlTable, AControlHiddenBeforeCreationStaysHiddenInsideItsDialog) {
  TableDlg dialog;
  // There is no widget yet, so the wish to hide has to be remembered until `Create` makes one.
  dialog.GetControl(IDC_CUT)->Show(false);
  EXPECT_FALSE(dialog.GetControl(IDC_CUT)->IsCreated());
  ASSERT_TRUE(dialog.Create());
  QWidget* cut = dialog.GetControl(IDC_CUT)->GetWidget();
  // A widget without a parent would be a window of its own; the hidden button must still be a
  // child of the dialog.
  EXPECT_FALSE(cut->isWindow());
  EXPECT_FALSE(dialog.GetControl(IDC_CUT)->IsWindowVisible());
  EXPECT_TRUE(dialog.GetControl(IDC_VALUE)->IsWindowVisible());
}

TEST(ControlTable, SortedComboKeepsAlphabeticalOrderIgnoringCase) {
  TableDlg dialog;
  ASSERT_TRUE(dialog.Create());
  auto* list = dialog.ControlById<TComboBox>(IDC_LIST);
  struct Case {
    const char* text;
    int index;
  };
  // Each index is the place at the moment of adding: "air" goes before "Water" at 0, "Kapton"
  // between them at 1, "zinc" last at 3, and "Benzene" after "air" at 1, which pushes "Kapton" to
  // 2. Comparing by character codes would put "Water" before "air".
  const Case cases[] = {{"Water", 0}, {"air", 0}, {"Kapton", 1}, {"zinc", 3}, {"Benzene", 1}};
  for (const Case& c : cases) EXPECT_EQ(list->AddString(c.text), c.index) << c.text;
  const QStringList shown = {"air", "Benzene", "Kapton", "Water", "zinc"};
  for (int i = 0; i < shown.size(); ++i) EXPECT_EQ(list->Combo()->itemText(i), shown[i]);
}

TEST(ControlTable, GlyphButtonsShowTheirPicturesInBothStates) {
  TableDlg dialog;
  ASSERT_TRUE(dialog.Create());
  auto* cut = static_cast<QPushButton*>(dialog.GetControl(IDC_CUT)->GetWidget());
  ASSERT_FALSE(cut->icon().isNull());
  const QImage normal = cut->icon().pixmap(20, 20, QIcon::Normal).toImage();
  const QImage disabled = cut->icon().pixmap(20, 20, QIcon::Disabled).toImage();
  EXPECT_NE(normal, disabled);
  EXPECT_FALSE(PictureById(kPictureOk).isNull());
  EXPECT_TRUE(PictureById(1).isNull());
}

// A glyph button says what it does in its tooltip; one showing its picture alone is also named
// by it, for screen readers. A hint given at run time shows at once.
TEST(ControlTable, GlyphButtonsSayWhatTheyDoInTheirTooltips) {
  TableDlg dialog;
  ASSERT_TRUE(dialog.Create());
  auto* manual = static_cast<QPushButton*>(dialog.GetControl(IDC_MANUAL)->GetWidget());
  EXPECT_TRUE(manual->text().isEmpty());
  EXPECT_FALSE(manual->icon().isNull());
  EXPECT_EQ(manual->toolTip(), "Opens the manual");
  EXPECT_EQ(manual->accessibleName(), "Opens the manual");
  // The row of this button has no hint, so its tooltip starts empty. Its caption already names it,
  // so the later hint must not become the accessible name.
  auto* cut = dialog.ControlById<TGlyphButton>(IDC_CUT);
  EXPECT_TRUE(cut->GetWidget()->toolTip().isEmpty());
  cut->SetHint("Cuts the beam at the slit");
  EXPECT_EQ(cut->GetWidget()->toolTip(), "Cuts the beam at the slit");
  EXPECT_TRUE(cut->GetWidget()->accessibleName().isEmpty()) << "named by its caption";
}

// A number without a drawing of its own gives the bitmap the program registered under it (as
// the tool bar glyphs); a drawing keeps its number.
TEST(Pictures, ANumberWithoutADrawingGivesTheBitmapRegisteredUnderIt) {
  constexpr int kToolBarGlyph = 47110;
  EXPECT_TRUE(PictureById(kToolBarGlyph).isNull());
  // Registered as a function that makes the bitmap. Its 3 by 3 size tells it apart from the 20 by
  // 20 drawings, so the sizes below show which source was used.
  const auto standIn = [] {
    QPixmap glyph(3, 3);
    glyph.fill(Qt::red);
    return glyph;
  };
  TModule::RegisterBitmap(kToolBarGlyph, standIn);
  TModule::RegisterBitmap(kPictureOk, standIn);
  EXPECT_EQ(PictureById(kToolBarGlyph).size(), QSize(3, 3));
  EXPECT_EQ(PictureById(kPictureOk).size(), QSize(20, 20)) << "the check mark is drawn";
}

TEST(DialogColors, TheDialogChoosesItsBackgroundAndTheColoursOfItsStatics) {
  TableDlg dialog;
  ASSERT_TRUE(dialog.Create());
  EXPECT_EQ(dialog.Dialog()->palette().color(QPalette::Window), QColor(213, 255, 255));
  // A group box asks for its colours as a static does: the text colour lands in the palette's
  // `WindowText`, the background in `Window`.
  QWidget* box = dialog.GetControl(IDC_GROUP_STATE)->GetWidget();
  EXPECT_EQ(box->palette().color(QPalette::WindowText), QColor(255, 0, 0));
  EXPECT_EQ(box->palette().color(QPalette::Window), QColor(255, 255, 200));
}

TEST(DialogMouse, ARightClickReachesTheDialog) {
  TableDlg dialog;
  ASSERT_TRUE(dialog.Create());
  QTest::mouseClick(dialog.Dialog(), Qt::RightButton, {}, QPoint(2, 2));
  // The left click must leave the count at 1.
  QTest::mouseClick(dialog.Dialog(), Qt::LeftButton, {}, QPoint(2, 2));
  EXPECT_EQ(dialog.rightClicks, 1);
  // As the window system gives it, through the dialog's window.
  dialog.Dialog()->show();
  ClickThroughWindow(*dialog.Dialog(), QPoint(2, 2), Qt::RightButton);
  EXPECT_EQ(dialog.rightClicks, 2);
}

TEST(ModalDialogs, AHandlerRunsAModalDialogOfItsOwn) {
  TableDlg outer;
  QTimer::singleShot(0, [&] {
    // Returns only after the inner dialog has ended, so the OK on the next line goes to the outer
    // one, whose loop must have survived the nested one.
    outer.EvCommand(IDC_RUN_INNER);
    outer.EvCommand(win::IDOK);
  });
  EXPECT_EQ(outer.Execute(), win::IDOK);
  EXPECT_EQ(outer.innerResult, win::IDOK);
}

}  // namespace
