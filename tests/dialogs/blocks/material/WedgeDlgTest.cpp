// The wedge editor on the short line around a wedge (aluminium, 1 mm, slit window -10 .. +10 mm):
// profile modes, the slope angle as typed, the slit window and edge thicknesses, the warnings,
// the wedge degrader dialog run from it, OK's question and Cancel; and on the shipped example,
// the angles "Calculate angle" gives.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QScrollArea>
#include <string>
#include <vector>

#include "dialogs/blocks/BlockDialogOpener.h"
#include "dialogs/blocks/MainWindowCommandIds.h"
#include "dialogs/blocks/material/MaterialBlockDialogs.h"
#include "dialogs/blocks/material/MaterialDialogRecords.h"
#include "dialogs/blocks/material/WedgeDlg.h"
#include "platform/win/ScriptedMessageBox.h"
#include "separator/BlockLine.h"
#include "separator/BlockWedge.h"
#include "separator/CurvedProfile.h"
#include "tests/dialogs/blocks/wedge/WedgeDialogFixture.h"
#include "tests/documents/startup/ExampleDocumentFolders.h"
#include "tests/support/DialogTesting.h"
#include "tests/support/WindowClicks.h"

namespace {

class WedgeDlgTest : public WedgeDialogTest {
 protected:
  void SetUp() override {
    WedgeDialogTest::SetUp();
    ResetMaterialDialogRecords();
    wedge->SetSlopeAngle(2.5);
  }
  void TearDown() override {
    ResetMaterialDialogRecords();
    WedgeDialogTest::TearDown();
  }
  // A curved profile of 1 mm over -left .. right [mm].
  static std::unique_ptr<CurvedProfile> Profile(double left, double right) {
    auto profile = std::make_unique<CurvedProfile>();
    profile->Create(16, left, left + right, true);
    for (int i = 0; i <= 16; ++i) profile->GetThicknessDistribution()->SetBinValue(i, 1000.0);
    return profile;
  }
  static bool Visible(TControl* control) { return control->IsWindowVisible(); }
};

// Clicks, in the modal dialog that opens next, the buttons with these texts (the n-th of equal
// texts by creation order: the first "Fix" is the scan's achromatic one).
void ClickInNextModal(std::vector<std::pair<QString, int>> buttons) {
  QTimer::singleShot(0, [buttons] {
    QWidget* modal = QApplication::activeModalWidget();
    ASSERT_NE(modal, nullptr);
    for (const auto& [text, occurrence] : buttons) {
      int seen = 0;
      bool clicked = false;
      for (QAbstractButton* b : modal->findChildren<QAbstractButton*>())
        if (b->text() == text && seen++ == occurrence) {
          b->click();
          clicked = true;
          break;
        }
      if (!clicked) ADD_FAILURE() << "no button " << text.toStdString();
    }
  });
}

TEST_F(WedgeDlgTest, OpensWithTheSlitWindowAndItsEdgeThicknesses) {
  TWedgeDlg d(nullptr, *wedge);
  Open(d);
  EXPECT_EQ(d.profileRadio[0]->GetCheck(), BF_CHECKED);
  EXPECT_EQ(d.slopeAngleEdit->GetText(), "2.5");
  EXPECT_FALSE(d.slopeAngleEdit->IsReadOnly());
  EXPECT_EQ(d.lowCoordinate->GetText(), "-10");
  EXPECT_EQ(d.highCoordinate->GetText(), "+10");
  // 1 mm + tan(2.5 mrad) * x: 975 and 1025 micron at the edges.
  EXPECT_EQ(d.lowThickness->GetText(), "975");
  EXPECT_EQ(d.highThickness->GetText(), "1025");
  EXPECT_EQ(d.edgeUnit->GetText(), "micron");
  EXPECT_NE(d.rangeRatio->GetText(), "777");
  EXPECT_EQ(FileNameText(kSlotCurvedDegraderFile), "no attached file!");
  EXPECT_EQ(FileNameText(kSlotCustomDegraderFile), "no attached file!");
  EXPECT_EQ(d.curvedFile->GetText(), "no current profile!");
  for (TControl* warning : {d.signWarning, d.stoppedWarning, d.slitWiderText, d.profileMissingText})
    EXPECT_FALSE(Visible(warning));
  EXPECT_TRUE(d.IsThicknessSignValid() && d.IsEnergyValid() && d.DoesProfileCoverSlit());
}

TEST_F(WedgeDlgTest, AWedgeWithoutThicknessOffersNoProfile) {
  wedge->SetThicknessInUnit(0.0, kMicron);
  TWedgeDlg d(nullptr, *wedge);
  Open(d);
  for (TRadioButton* radio : d.profileRadio) EXPECT_FALSE(radio->IsWindowEnabled());
  for (TButton* b : {d.calculateAngleButton, d.curvedDialogButton, d.customDialogButton})
    EXPECT_FALSE(b->IsWindowEnabled());
  EXPECT_TRUE(d.slopeAngleEdit->IsReadOnly());
}

TEST_F(WedgeDlgTest, ProfileModesChooseTheirButtonAndAMissingProfileIsSaid) {
  TWedgeDlg d(nullptr, *wedge);
  Open(d);
  const struct {
    int mode;
    TButton* enabled;
    bool missing;
  } cases[] = {{kWedgeCurved, d.curvedDialogButton, true},
               {kWedgeCustom, d.customDialogButton, true},
               {kWedgeHomogeneous, nullptr, false},
               {kWedgeSlope, d.calculateAngleButton, false}};
  for (const auto& c : cases) {
    ClickOn(d.profileRadio[static_cast<std::size_t>(c.mode)]);
    EXPECT_EQ(wedge->GetProfileMode(), c.mode);
    for (TButton* b : {d.calculateAngleButton, d.curvedDialogButton, d.customDialogButton})
      EXPECT_EQ(b->IsWindowEnabled(), b == c.enabled) << c.mode;
    EXPECT_EQ(Visible(d.profileMissingText), c.missing) << c.mode;
    EXPECT_EQ(Visible(d.slopeAngleEdit), !c.missing) << c.mode;
    EXPECT_EQ(d.slopeAngleEdit->IsReadOnly(), c.mode != kWedgeSlope) << c.mode;
  }
}

TEST_F(WedgeDlgTest, TypedAngleMovesTheEdgesAndIsNotRewritten) {
  TWedgeDlg d(nullptr, *wedge);
  Open(d);
  TypeInto(d.slopeAngleEdit, "-5.0");
  EXPECT_EQ(d.slopeAngleEdit->GetText(), "-5.0");
  EXPECT_DOUBLE_EQ(wedge->GetSlopeAngle(), -5.0);
  EXPECT_EQ(d.lowThickness->GetText(), "1050");
  EXPECT_EQ(d.highThickness->GetText(), "950");
  // Steep enough to go negative at one edge: the sign warning, and OK asks.
  TypeInto(d.slopeAngleEdit, "150");
  EXPECT_EQ(d.slopeAngleEdit->GetText(), "150");
  EXPECT_FALSE(d.IsThicknessSignValid());
  EXPECT_TRUE(Visible(d.signWarning));
}

TEST_F(WedgeDlgTest, OpenSlitsShowInfinityAndNoEdgeThickness) {
  SetSlits(-1000.0, 1000.0);
  TWedgeDlg d(nullptr, *wedge);
  Open(d);
  EXPECT_EQ(d.lowCoordinate->GetText(), "infinity");
  EXPECT_EQ(d.highCoordinate->GetText(), "infinity");
  EXPECT_EQ(d.lowThickness->GetText(), "");
  EXPECT_EQ(d.highThickness->GetText(), "");
}

TEST_F(WedgeDlgTest, ANarrowCurvedProfileIsWarnedOfAndOkAsks) {
  wedge->SetCurvedProfile(Profile(5.0, 20.0));  // -5 .. +20 mm, the slit -10 .. +10
  wedge->SetProfileReadInternal(0);
  wedge->SetShapeKind(kWedgeCurved);
  TWedgeDlg d(nullptr, *wedge);
  messages.Answer(win::IDNO);
  messages.Answer(win::IDYES);
  const int result = RunModalWith(d, [&] {
    EXPECT_TRUE(Visible(d.slitWiderText));
    EXPECT_EQ(d.lowThickness->GetText(), "");
    EXPECT_NE(d.highThickness->GetText(), "");
    EXPECT_EQ(d.curvedFile->GetText(), "no attached file!");
    ClickOn(d.ControlById<TButton>(win::IDOK));  // No: stays open
    EXPECT_TRUE(d.IsWindowVisible());
    ClickOn(d.ControlById<TButton>(win::IDOK));
  });
  EXPECT_EQ(result, win::IDOK);
  ASSERT_EQ(messages.Messages().size(), 2u);
  EXPECT_EQ(messages.Messages()[0].text,
            "The slit window is wider than the curved profile.\n\nDo You still want to save \n the wedge characteristics?");
  EXPECT_EQ(messages.Messages()[0].caption, " Wrong settings!");
  FlushPostedMessages();
  // The material editor's view change; nothing changed, so no set-up change follows.
  EXPECT_EQ(mainWindow.Ids(), (std::vector<int>{kCmSetupViewChanged}));
}

// A slope so steep that the thickness reaches 0 before the low slit edge: OK's question names
// the edge and the thickness there; No keeps the dialog open.
TEST_F(WedgeDlgTest, OkNamesTheSlitEdgeWhereTheThicknessReachesZero) {
  wedge->SetSlopeAngle(150.0);
  TWedgeDlg d(nullptr, *wedge);
  messages.Answer(win::IDNO);
  bool openAfterNo = false;
  const int result = RunModalWith(d, [&] {
    EXPECT_TRUE(Visible(d.signWarning));
    EXPECT_TRUE(ClickThroughWindow(*d.GetControl(win::IDOK)->GetWidget()));
    openAfterNo = d.IsWindowVisible();
    d.CmCancel();
  });
  EXPECT_TRUE(openAfterNo);
  EXPECT_EQ(result, win::IDCANCEL);
  ASSERT_EQ(messages.Messages().size(), 1u);
  EXPECT_EQ(messages.Messages()[0].text,
            "The wedge thickness reaches 0 inside the slit window:\nat the slit edge x = -10 mm it is -511.35 micron.\n"
            "\nDo You still want to save \n the wedge characteristics?");
  EXPECT_EQ(messages.Messages()[0].caption, " Wrong settings!");
}

TEST_F(WedgeDlgTest, CancelPutsBackTheProfileItsFileAndTheMode) {
  wedge->SetCurvedProfile(Profile(50.0, 50.0));
  wedge->SetCurvedFileName("old.prf");
  wedge->SetShapeKind(kWedgeSlope);
  TWedgeDlg d(nullptr, *wedge);
  const int result = RunModalWith(d, [&] {
    EXPECT_EQ(FileNameText(kSlotCurvedDegraderFile), "old.prf");
    ClickOn(d.profileRadio[kWedgeCurved]);
    // What the curved-profile dialog leaves after loading another file.
    wedge->SetCurvedProfile(Profile(10.0, 10.0));
    wedge->SetCurvedFileName("new.prf");
    SetFileNameText(kSlotCurvedDegraderFile, "new.prf");
    TypeInto(d.thicknessEdit[0], "2000");
    ClickOn(d.ControlById<TButton>(win::IDCANCEL));
  });
  EXPECT_EQ(result, win::IDCANCEL);
  EXPECT_EQ(wedge->GetProfileMode(), kWedgeSlope);
  EXPECT_DOUBLE_EQ(wedge->GetSlopeAngle(), 2.5);
  ASSERT_TRUE(wedge->HasCurvedProfileData());
  EXPECT_DOUBLE_EQ(wedge->GetCurvedProfile()->GetX0(), 50.0);
  EXPECT_EQ(wedge->GetProfileFileName(), "old.prf");
  EXPECT_EQ(FileNameText(kSlotCurvedDegraderFile), "old.prf");
  EXPECT_DOUBLE_EQ(wedge->GetThicknessInUnit(kMicron), 1000.0);
}

TEST_F(WedgeDlgTest, TheWedgeDegraderDialogFixesTheAngleShownAfterOk) {
  TWedgeDlg d(nullptr, *wedge);
  RunModalWith(d, [&] {
    ClickInNextModal({{"Fix", 0}, {"Ok", 0}});
    ClickOn(d.calculateAngleButton);
    EXPECT_DOUBLE_EQ(wedge->GetSlopeAngle(), kAchromatic);
    EXPECT_EQ(d.slopeAngleEdit->GetText(), "3.3");
    ClickOn(d.ControlById<TButton>(win::IDCANCEL));
  });
  // Cancel of the editor puts back what the sub-dialog fixed.
  EXPECT_DOUBLE_EQ(wedge->GetSlopeAngle(), 2.5);
}

TEST_F(WedgeDlgTest, WithoutRangeTheRatioReads777) {
  first->SetOwnMomentum(0.0);
  TWedgeDlg d(nullptr, *wedge);
  Open(d);
  EXPECT_EQ(d.rangeRatio->GetText(), "777");
}

TEST_F(WedgeDlgTest, TheOpenerRunsItForWedges) {
  RegisterMaterialBlockDialogs();
  QTimer::singleShot(0, [] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle().toStdString(), "Wedge");  // the block's name
    dialog->reject();
  });
  BlockDialogRequest request;
  request.block = wedge;
  EXPECT_EQ(OpenBlockDialog(request), win::IDCANCEL);
}

// The wedge editor on the shipped example (48Ca on 9Be tuned on 42S: the wedge 200 micron of
// aluminium behind the first dipole's slits at -40 and +40 mm), with the line's own transport.
class WedgeOnTheExample : public ExampleDocumentFolders {
 protected:
  void SetUp() override {
    ExampleDocumentFolders::SetUp();
    if (HasFatalFailure()) return;
    for (BLOCK* b = BlockLine.first; b != nullptr; b = b->GetNext())
      if (auto* w = dynamic_cast<BLOCK_Wedge*>(b)) wedge = w;
    ASSERT_NE(wedge, nullptr);
  }
  // A click through the window on a control of the scrolled editor, brought into view first.
  static void ClickInView(QWidget& control) {
    for (QWidget* parent = control.parentWidget(); parent != nullptr; parent = parent->parentWidget())
      if (auto* scroll = qobject_cast<QScrollArea*>(parent)) scroll->ensureWidgetVisible(&control);
    ASSERT_TRUE(ClickThroughWindow(control));
  }

  BLOCK_Wedge* wedge = nullptr;
  win::ScriptedMessageBox messages;
};

// "Calculate angle" with "Wedge profile" chosen, clicked three times and left with Quit: every
// click gives what the first gives. The slits and the 200 micron allow slopes up to
// 1000 atan(0.9 x 0.2 mm / 40 mm) = 4.5 mrad; the optics put the monochromatic angle at 5.3 mrad,
// beyond them, so the scan finds none and shows "???" there; the other angles result, so no advice
// on slits and thickness comes.
TEST_F(WedgeOnTheExample, CalculateAngleGivesAtEveryClickWhatTheFirstGave) {
  TWedgeDlg dialog(nullptr, *wedge);
  ASSERT_TRUE(dialog.Create());
  dialog.Show();
  ClickInView(*dialog.profileRadio[0]->GetWidget());
  ASSERT_EQ(wedge->GetProfileMode(), kWedgeSlope);
  std::vector<std::string> clicks;
  for (int click = 0; click < 3; ++click) {
    messages.Clear();
    std::string shown;
    OnNextModal([&shown](QDialog& angles) {
      for (const QLabel* label : angles.findChildren<QLabel*>()) shown += label->text().toStdString() + "|";
      QAbstractButton* quit = ShownButton(angles, "Quit");
      ASSERT_NE(quit, nullptr);
      ASSERT_TRUE(ClickThroughWindow(*quit));
    });
    ClickInView(*dialog.calculateAngleButton->GetWidget());
    for (const auto& m : messages.Messages()) shown += "[" + m.caption + "] " + m.text;
    clicks.push_back(shown);
  }
  EXPECT_EQ(clicks[1], clicks[0]);
  EXPECT_EQ(clicks[2], clicks[0]);
  EXPECT_NE(clicks[0].find("|-4.5|+4.5|"), std::string::npos) << clicks[0];
  EXPECT_NE(clicks[0].find("|0.38|5.3|"), std::string::npos) << clicks[0] << ": the angles from the optics";
  EXPECT_NE(clicks[0].find("|0.35|???|"), std::string::npos) << clicks[0] << ": the angles from the scans";
  EXPECT_EQ(clicks[0].find("[Angle is not calculated!]"), std::string::npos) << clicks[0];
  dialog.CmCancel();
}

}  // namespace
